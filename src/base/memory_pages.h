// The memory of large buffers: made at once when they are about to be written, and given
// back to the system as soon as it is no longer needed.
#pragma once

#include <cstddef>

namespace tagloom {

// The size of the system's memory pages, the unit memory is made and given back in.
std::size_t memoryPageSize();

// Gives the system back the whole memory pages inside [begin, begin + bytes): the
// resident memory shrinks at once, and those bytes read as zeros from then on. For a
// buffer consumed from its front, whose read part will never be read again.
void releaseWholePages(const void* begin, std::size_t bytes);

// Has the pages of a large buffer that is about to be written made now, in one call.
// Memory is only made at its first write otherwise, a fault every 4 KB, and for a buffer
// of many megabytes those faults cost several times the writing itself. Smaller buffers
// are left alone.
void populateLargeBuffer(void* begin, std::size_t bytes);

// Gives the system back the free memory the C library's heap holds: for when a large text
// has been let go of, which leaves megabytes free inside the heap that it keeps otherwise.
void giveBackFreeHeap();

}  // namespace tagloom
