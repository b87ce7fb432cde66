/// The memory a process holds, for comparing a table with a bare GL window in separate runs.
#pragma once

/// A field of /proc/self/status in KiB ("VmRSS" resident now, "VmHWM" its peak); -1 when it cannot be read.
long residentKiB(const char* field);
enum class Resident {
    Window,        // the offscreen GL window alone, one cleared frame
    Table,         // the late table shown in it for two seconds
    TableEffects,  // then a frame of each claim, ready, win and start effect, as after a few hands
};
/// Prints the resident and peak memory of this process after it reached that point; the exit code is 0 when
/// that could be done.
int reportResidentMemory(Resident point);
