/// The memory a process holds, for comparing a table with a bare GL window in separate runs.
#pragma once

/// A field of /proc/self/status in KiB ("VmRSS" resident now, "VmHWM" its peak); -1 when it cannot be read.
long residentKiB(const char* field);
/// Prints the resident and peak memory of this process after it opened the offscreen GL window alone, or after
/// it showed the late table in it for two seconds; the exit code is 0 when that could be done.
int reportResidentMemory(bool atTable);
