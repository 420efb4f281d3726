#include "base/large_blocks.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base/memory_pages.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TAGLOOM_SANITIZER_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
#define TAGLOOM_SANITIZER_ALLOCATOR 1
#endif
#endif

namespace tagloom {
namespace {

constexpr std::size_t kMappedApart = std::size_t(1) << 20;
constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kHeapPad = std::size_t(16) << 20;

#ifdef TAGLOOM_SANITIZER_ALLOCATOR
constexpr bool kCanAdvise = false;
#else
constexpr bool kCanAdvise = true;
#endif

std::atomic<bool> adviseHugePages{false};

// Advice only: where it is refused the memory simply stays on ordinary pages.
void adviseRange(std::uintptr_t start, std::uintptr_t end) {
  if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

std::atomic<std::uintptr_t> heapAdvisedTo{0};

// The heap grows behind the allocator's calls: memory it has just taken is advised while
// almost none of it has been touched yet.
void adviseHeapGrowth() {
  const auto end = reinterpret_cast<std::uintptr_t>(::sbrk(0));
  std::uintptr_t seen = heapAdvisedTo.load(std::memory_order_relaxed);
  if (end == seen || !heapAdvisedTo.compare_exchange_strong(seen, end)) return;
  const std::uintptr_t page = memoryPageSize();
  if (end > seen) adviseRange(seen / page * page, end);
}

// The free memory at the top of the heap, where its new blocks are cut, goes onto huge
// pages; first the heap is made to take its pad, so that there is such memory.
void adviseHeapTop() {
  const std::size_t page = memoryPageSize();
  const std::size_t top = ::mallinfo2().keepcost;
  // A block larger than the free top, yet below the mapped size, grows the heap by the
  // block and its pad; freed, it leaves all of that as the free top.
  if (top + page < kMappedApart) ::free(::malloc(top + page));
  const auto end = reinterpret_cast<std::uintptr_t>(::sbrk(0));
  adviseRange((end - ::mallinfo2().keepcost + page - 1) / page * page, end);
  heapAdvisedTo.store(end, std::memory_order_relaxed);
}

}  // namespace

void tuneLargeBlocks() {
  static std::atomic<bool> tuned{false};
  if (tuned.exchange(true)) return;
  ::mallopt(M_MMAP_THRESHOLD, int(kMappedApart));
  if (!kCanAdvise) return;
  // Memory the heap gives back at every turn is faulted in again at the next.
  ::mallopt(M_TOP_PAD, int(kHeapPad));
  adviseHeapTop();
  adviseHugePages.store(true, std::memory_order_relaxed);
}

void giveBackFreeHeap() {
  if (!adviseHugePages.load(std::memory_order_relaxed)) return;
  // The heap takes its pad again at its next growth, which is then advised.
  ::malloc_trim(0);
}

bool largeBlocksOnHugePages() { return adviseHugePages.load(std::memory_order_relaxed); }

}  // namespace tagloom

#ifndef TAGLOOM_SANITIZER_ALLOCATOR
namespace tagloom {

// The advice covers the block's whole mapping, from the page its header lies on to the
// end of what the allocator made: a mapping split by advice on a part of it could no
// longer be grown in place, and every growth would copy it.
static void adviseOntoHugePages(void* block, std::size_t bytes) {
  if (block == nullptr || !adviseHugePages.load(std::memory_order_relaxed)) return;
  adviseHeapGrowth();
  if (bytes < kHugePage) return;
  const std::uintptr_t page = memoryPageSize();
  adviseRange((std::uintptr_t(block) - 1) / page * page,
              std::uintptr_t(block) + ::malloc_usable_size(block));
}

}  // namespace tagloom

// The C library's own allocator does the allocating; these only add the advice, and what
// they return is freed by its free like any other block.
extern "C" {
void* __libc_malloc(std::size_t bytes);
void* __libc_realloc(void* block, std::size_t bytes);

void* malloc(std::size_t bytes) noexcept {
  void* block = __libc_malloc(bytes);
  tagloom::adviseOntoHugePages(block, bytes);
  return block;
}

void* realloc(void* block, std::size_t bytes) noexcept {
  void* grown = __libc_realloc(block, bytes);
  tagloom::adviseOntoHugePages(grown, bytes);
  return grown;
}
}
#endif
