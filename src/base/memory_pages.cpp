#include "base/memory_pages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace tagloom {
namespace {

constexpr std::size_t kLargeBlock = std::size_t(1) << 20;

// The pages wholly inside [begin, begin + bytes), as [start, end): the bytes around them
// may belong to others.
std::pair<std::uintptr_t, std::uintptr_t> wholePagesWithin(const void* begin, std::size_t bytes) {
  const std::uintptr_t page = memoryPageSize();
  const std::uintptr_t start = (std::uintptr_t(begin) + page - 1) / page * page;
  const std::uintptr_t end = (std::uintptr_t(begin) + bytes) / page * page;
  return {start, std::max(start, end)};
}

}  // namespace

std::size_t memoryPageSize() {
  static const auto page = std::size_t(::sysconf(_SC_PAGESIZE));
  return page;
}

void releaseWholePages(const void* begin, std::size_t bytes) {
  const auto [start, end] = wholePagesWithin(begin, bytes);
  // Advice only: where it is refused the memory simply stays resident.
  if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
}

void populateLargeBuffer(void* begin, std::size_t bytes) {
  if (bytes < kLargeBlock) return;
  const auto [start, end] = wholePagesWithin(begin, bytes);
  // Advice only, as above: where refused, the pages are made at their first write.
  if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
}

void giveBackFreeHeap() { ::malloc_trim(0); }

}  // namespace tagloom
