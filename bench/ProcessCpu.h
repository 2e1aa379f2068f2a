// The CPU time a process has used, read from outside it.
#pragma once

#include <cstdint>
#include <sys/types.h>

// Nanoseconds of CPU (user and system) used so far by the live threads of process pid: the sum
// of the first field of /proc/PID/task/*/schedstat, which the scheduler keeps to the nanosecond
// (/proc/PID/stat counts whole clock ticks, 10 ms). -1 when the process is gone.
std::int64_t cpuNanoseconds(pid_t pid);
