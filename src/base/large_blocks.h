// How the allocator places blocks of a megabyte and more: a large page's text, its lines
// and its formats are such blocks, and how they are made decides much of the open's cost.
#pragma once

namespace tagloom {

// From now on every block of a megabyte or more is mapped on its own, every block of two
// megabytes or more is advised onto huge pages, and so is the heap, where the rest is cut.
// - Mapped apart, a block that is freed gives its memory back at once, and one that grows
//   is never copied. Without this the allocator raises that size to the largest block
//   freed so far.
// - On huge pages, memory costs a fault per 2 MB instead of one per 4 KB, and the lookups
//   in the editor's tables of lines miss far fewer address translations: a large page
//   loads in four fifths of the time. The tables are grown inside the text library, so
//   the advice is given where blocks are made: the process's malloc and realloc pass
//   through here. Not in builds with an address or thread sanitizer, which need those
//   functions for themselves.
// - The heap keeps 16 MB beyond its top, on huge pages, so that it neither grows nor
//   gives back memory at every turn. A block that fits there is cut from it, not mapped
//   apart: a large page's tables then grow by copies, and what they leave behind stays
//   with the heap until `giveBackFreeHeap`.
void tuneLargeBlocks();

// Gives the system back the free memory inside the heap and beyond its top; the heap
// takes its pad again when it next grows. For when a large text has been let go of.
void giveBackFreeHeap();

// Whether blocks of two megabytes or more are being advised onto huge pages.
bool largeBlocksOnHugePages();

}  // namespace tagloom
