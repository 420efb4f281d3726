#include "base/memory_pages.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstddef>
#include <memory>

namespace tagloom {
namespace {

// The pages wholly inside the range go back and read as zeros; the bytes of the pages
// it only partly covers, on either side, are kept as they were.
TEST(MemoryPages, OnlyWholePagesInsideTheRangeAreGivenBack) {
  const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
  const std::size_t size = 8 * page;
  std::unique_ptr<unsigned char[]> buffer(new unsigned char[size]);
  std::fill_n(buffer.get(), size, 0xA5);
  // The first whole page of the buffer, and a range starting inside the page before it
  // and ending inside the fourth page after it.
  const std::size_t firstWhole =
      (page - reinterpret_cast<std::uintptr_t>(buffer.get()) % page) % page;
  const std::size_t from = firstWhole + page - 7;
  const std::size_t to = firstWhole + 4 * page + 9;
  ASSERT_LE(to, size);

  releaseWholePages(buffer.get() + from, to - from);

  for (std::size_t i = 0; i < size; ++i) {
    const bool given = i >= firstWhole + page && i < firstWhole + 4 * page;
    ASSERT_EQ(buffer[i], given ? 0 : 0xA5) << "byte " << i << " of the range ["
                                           << from << ", " << to << ")";
  }
}

}  // namespace
}  // namespace tagloom
