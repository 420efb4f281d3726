/*
 * Serves the checker's allocations for one document. Each call comes in through a C table of
 * functions, finds its TidyMemory in the struct around the pointer it was handed, and ends in
 * allocate(), reallocate() or release(). A 16-byte header before each block holds its size class,
 * by which the latter two tell where the block belongs. Nothing here locks, so an object must not
 * be used by two threads at once.
 */
#include "validation/tidy_memory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace tagloom::validation {
namespace {

// Before each block: the size class it came from, or kLarge for the C library's.
constexpr std::uint32_t kLarge = UINT32_MAX;

std::uint32_t classOf(void* block) {
  std::uint32_t c;
  std::memcpy(&c, static_cast<std::byte*>(block) - 16, sizeof c);
  return c;
}

}  // namespace

TidyMemory::TidyMemory() {
  // The checker hands back the pointer it was given: the first member of Allocator.
  static const TidyAllocatorVtbl calls = {
      [](TidyAllocator* self, size_t size) {
        return reinterpret_cast<Allocator*>(self)->memory->allocate(size);
      },
      [](TidyAllocator* self, void* block, size_t size) {
        return reinterpret_cast<Allocator*>(self)->memory->reallocate(block, size);
      },
      [](TidyAllocator* self, void* block) {
        reinterpret_cast<Allocator*>(self)->memory->release(block);
      },
      // As the checker's own allocator does: there is no way back into its C code.
      [](TidyAllocator*, ctmbstr) { std::abort(); },
  };
  allocator_.base.vtbl = &calls;
  allocator_.memory = this;
}

TidyMemory::~TidyMemory() = default;

void* TidyMemory::allocate(std::size_t size) {
  const std::size_t c = size == 0 ? 0 : (size - 1) / kSmallest;
  if (c >= kClasses) {
    auto* base = static_cast<std::byte*>(std::malloc(kSmallest + size));
    if (!base) std::abort();
    *reinterpret_cast<std::uint32_t*>(base) = kLarge;
    return base + kSmallest;
  }
  // The header written when the block was carved still holds c, so only the link has to be taken
  // off the list.
  if (void* block = lists_[c]) {
    std::memcpy(&lists_[c], block, sizeof(void*));
    return block;
  }
  // A request of 20 bytes gives c = 1 and takes 48: the header and 32 usable bytes. If the chunk's
  // rest is too short for that, it stays unused.
  const std::size_t need = kSmallest + (c + 1) * kSmallest;
  if (need > left_) {
    chunks_.push_back(std::make_unique_for_overwrite<std::byte[]>(kChunk));
    free_ = chunks_.back().get();
    left_ = kChunk;
  }
  std::byte* block = free_ + kSmallest;
  *reinterpret_cast<std::uint32_t*>(free_) = std::uint32_t(c);
  free_ += need;
  left_ -= need;
  return block;
}

void* TidyMemory::reallocate(void* block, std::size_t size) {
  if (!block) return allocate(size);
  const std::uint32_t c = classOf(block);
  if (c == kLarge) {
    auto* base = static_cast<std::byte*>(
        std::realloc(static_cast<std::byte*>(block) - kSmallest, kSmallest + size));
    if (!base) std::abort();
    return base + kSmallest;
  }
  const std::size_t capacity = (c + 1) * kSmallest;
  if (size <= capacity) return block;
  void* grown = allocate(size);
  // The size once asked for is not kept, so the whole capacity is copied; it fits, since size is
  // larger.
  std::memcpy(grown, block, capacity);
  release(block);
  return grown;
}

void TidyMemory::release(void* block) {
  if (!block) return;
  const std::uint32_t c = classOf(block);
  if (c == kLarge) {
    std::free(static_cast<std::byte*>(block) - kSmallest);
    return;
  }
  std::memcpy(block, &lists_[c], sizeof(void*));
  lists_[c] = block;
}

}  // namespace tagloom::validation
