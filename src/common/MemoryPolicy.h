#pragma once

// How the program keeps the memory it frees.
//
// A report of thousands of pages frees tens of megabytes at once when its
// preview closes. Left to itself, the C library hands such memory back to
// the system, and the next report has it mapped in again page by page: on a
// virtual machine that costs about 14 µs a page, longer than preparing the
// report. The program therefore keeps up to 256 MB of freed memory for reuse
// (a larger amount still goes back) and maps only blocks of 32 MB or more on
// their own, the size the library's own tuning ends at.
namespace MemoryPolicy {

// Called once, first thing in main(). False when the C library did not take
// the settings (or is not the GNU one, which alone has them).
bool keepFreedMemoryForReuse();

} // namespace MemoryPolicy
