#pragma once
// How the program's heap gives memory back. Decoded pictures are big blocks
// that live a short while (a file's pixels before they become a page); the
// C library's allocator would otherwise keep the freed space for itself.

namespace eng {

// Call once, early: big blocks get pages of their own that go back to the
// system when freed, instead of the allocator raising that size limit each
// time such a block is freed (glibc's default).
void tuneAllocator();

// Hands freed heap memory back to the system (after a loading burst or a
// scene change). Does nothing where the C library has no such call.
void releaseFreedMemory();

}  // namespace eng
