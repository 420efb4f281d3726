// The memory of large buffers: made at once when they are about to be written, and given
// back to the system as soon as it is no longer needed.
#pragma once

#include <cstddef>

namespace tagloom {

// Gives the system back the whole memory pages inside [begin, begin + bytes): the
// resident memory shrinks at once, and those bytes read as zeros from then on. For a
// buffer consumed from its front, whose read part will never be read again.
void releaseWholePages(const void* begin, std::size_t bytes);

// Has the pages of a large buffer that is about to be written made now, in one call.
// Memory is only made at its first write otherwise, a fault every 4 KB, and for a buffer
// of many megabytes those faults cost several times the writing itself. Smaller buffers
// are left alone.
void populateLargeBuffer(void* begin, std::size_t bytes);

// From now on every block of a megabyte or more is mapped on its own: freeing it gives
// its memory back at once, and growing it never copies it. Without this the allocator
// raises that size to the largest block freed so far, and a page's text, its lines and
// its formats then grow in the shared heap, which keeps what they leave behind.
void mapLargeBlocksApart();

}  // namespace tagloom
