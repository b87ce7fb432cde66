/// Counts every allocation of the program, so that a benchmark can tell whether its loop allocated.
#pragma once

long allocationCount();
