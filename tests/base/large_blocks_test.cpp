#include "base/large_blocks.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tagloom {
namespace {

struct Mapping {
  std::uintptr_t start = 0;
  std::uintptr_t end = 0;
  std::string flags;
};

// The mapping of this process that holds the address, with its flags as the system
// lists them ("hg": advised onto huge pages).
Mapping mappingHolding(const void* address) {
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  Mapping found;
  bool inside = false;
  while (std::getline(smaps, line)) {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    char dash = 0;
    std::istringstream fields(line);
    if (fields >> std::hex >> start >> dash >> end && dash == '-') {
      inside = at >= start && at < end;
      if (inside) found = {start, end, {}};
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      found.flags = line.substr(8);
      return found;
    }
  }
  return found;
}

// A block cut from the heap lies on huge pages; all but its first page, which may be the
// last of the memory the heap held before it was advised.
void expectCutFromHugePages() {
  constexpr std::size_t kCut = 256 * 1024;
  auto* cut = static_cast<unsigned char*>(std::malloc(kCut));
  ASSERT_NE(cut, nullptr);
  const Mapping middle = mappingHolding(cut + kCut / 2);
  EXPECT_NE(middle.flags.find(" hg"), std::string::npos) << middle.flags;
  std::free(cut);
}

bool tunedWithHugePages() {
  tuneLargeBlocks();
  return largeBlocksOnHugePages() &&
         std::filesystem::exists("/sys/kernel/mm/transparent_hugepage/enabled");
}

// The block lies in one mapping advised onto huge pages, from its header to the end of
// what the allocator made for it.
void expectWhollyAdvised(const void* block, const std::string& what) {
  const auto* bytes = static_cast<const unsigned char*>(block);
  const Mapping head = mappingHolding(bytes - 16);
  const Mapping tail = mappingHolding(bytes + ::malloc_usable_size(const_cast<void*>(block)) - 1);
  EXPECT_NE(head.flags.find(" hg"), std::string::npos) << what << ": " << head.flags;
  EXPECT_EQ(head.start, tail.start) << what << ": the mapping is split";
}

// Advice on part of a mapping would split it, and growing the block would then copy it.
TEST(LargeBlocks, AreAdvisedOntoHugePagesWholeAndKeepThatAsTheyGrow) {
  if (!tunedWithHugePages()) GTEST_SKIP() << "no huge pages here, or a sanitizer's allocator";

  constexpr std::size_t kMB = std::size_t(1) << 20;
  // Sizes whose end falls on a page boundary (the mapping goes on past it) and others.
  constexpr std::size_t kFilled = 3 * kMB - 16;
  auto* block = static_cast<unsigned char*>(std::malloc(kFilled));
  ASSERT_NE(block, nullptr);
  for (std::size_t i = 0; i < kFilled; ++i) block[i] = static_cast<unsigned char>(i * 7);
  expectWhollyAdvised(block, "made");

  // A block that started below the huge page size and grew past it is advised as well.
  void* small = std::malloc(kMB + 4096);
  ASSERT_NE(small, nullptr);
  small = std::realloc(small, 5 * kMB - 16);
  ASSERT_NE(small, nullptr);
  expectWhollyAdvised(small, "grown past the huge page size");

  // Smaller blocks are cut from the heap's free top, which is on huge pages as well.
  expectCutFromHugePages();

  for (std::size_t size : {7 * kMB - 16, 19 * kMB, 40 * kMB - 16}) {
    block = static_cast<unsigned char*>(std::realloc(block, size));
    ASSERT_NE(block, nullptr);
    expectWhollyAdvised(block, "grown to " + std::to_string(size));
    for (std::size_t i = 0; i < kFilled; ++i)
      ASSERT_EQ(block[i], static_cast<unsigned char>(i * 7)) << "byte " << i << " at " << size;
  }
  std::free(small);
  std::free(block);
}

std::size_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  std::size_t resident = 0;
  statm >> pages >> resident;
  return resident * std::size_t(::sysconf(_SC_PAGESIZE));
}

// Free memory held inside the heap, behind a block still in use, goes back; the heap's
// top is on huge pages again afterwards.
TEST(LargeBlocks, FreeHeapMemoryIsGivenBack) {
  if (!tunedWithHugePages()) GTEST_SKIP() << "no huge pages here, or a sanitizer's allocator";
  constexpr std::size_t kBlock = 512 * 1024;
  std::vector<void*> blocks;
  for (int i = 0; i < 24; ++i) {
    blocks.push_back(std::malloc(kBlock));
    ASSERT_NE(blocks.back(), nullptr);
    std::memset(blocks.back(), 0x5A, kBlock);
  }
  void* pin = std::malloc(64);
  for (void* block : blocks) std::free(block);
  const std::size_t held = residentBytes();

  giveBackFreeHeap();

  EXPECT_GE(held - std::min(held, residentBytes()), 8 * kBlock);
  expectCutFromHugePages();

  // Past its pad the heap grows again, and what it takes is advised as well.
  std::vector<void*> more;
  for (int i = 0; i < 96; ++i) more.push_back(std::malloc(kBlock));
  ASSERT_NE(more.back(), nullptr);
  const Mapping last = mappingHolding(static_cast<unsigned char*>(more.back()) + kBlock / 2);
  EXPECT_NE(last.flags.find(" hg"), std::string::npos) << last.flags;
  for (void* block : more) std::free(block);
  std::free(pin);
}

}  // namespace
}  // namespace tagloom
