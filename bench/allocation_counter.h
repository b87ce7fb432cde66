/// Counts every C++ allocation of the program, so that a benchmark can tell whether its loop allocated.
/// GL drivers allocate through malloc and are not counted. Under a sanitizer, which brings its own allocator,
/// nothing is counted and `countingAllocations` is false.
#pragma once

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool countingAllocations = false;
#else
inline constexpr bool countingAllocations = true;
#endif

long allocationCount();
