// The checker's memory for one check. It makes and frees a node, an attribute or a name
// for nearly every character of markup; from the C library's heap that was a sixth of a
// large page's check. Here blocks of up to kSmallest * kClasses bytes come from free lists
// by size, carved from large chunks that go back whole when the check ends; larger blocks
// come from the C library.
#pragma once

#include <tidy/tidy.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace tagloom::validation {

class TidyMemory {
 public:
  TidyMemory();
  ~TidyMemory();
  TidyMemory(const TidyMemory&) = delete;
  TidyMemory& operator=(const TidyMemory&) = delete;

  // For tidyCreateWithAllocator; valid while this lives, which must be until the
  // document made with it is released.
  TidyAllocator* allocator() { return &allocator_.base; }

  void* allocate(std::size_t size);
  void* reallocate(void* block, std::size_t size);
  void release(void* block);

 private:
  static constexpr std::size_t kSmallest = 16;  // also the header's size and the alignment
  static constexpr std::size_t kClasses = 32;   // small blocks: up to 512 bytes
  static constexpr std::size_t kChunk = 256 * 1024;

  struct Allocator {
    TidyAllocator base;  // first, so the checker's pointer is this
    TidyMemory* memory;
  } allocator_;
  std::vector<std::unique_ptr<std::byte[]>> chunks_;
  std::byte* free_ = nullptr;  // the unused rest of the last chunk
  std::size_t left_ = 0;
  void* lists_[kClasses] = {};  // freed blocks of each size, linked through their first bytes
};

}  // namespace tagloom::validation
