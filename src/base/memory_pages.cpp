#include "base/memory_pages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace tagloom {

void releaseWholePages(const void* begin, std::size_t bytes) {
  static const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
  // Only pages wholly inside the range: the bytes around it belong to others.
  const std::uintptr_t start = (std::uintptr_t(begin) + page - 1) / page * page;
  const std::uintptr_t end = (std::uintptr_t(begin) + bytes) / page * page;
  // Advice only: where it is refused the memory simply stays resident.
  if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
}

void mapLargeBlocksApart() { ::mallopt(M_MMAP_THRESHOLD, 1 << 20); }

}  // namespace tagloom
