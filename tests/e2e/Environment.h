#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace e2e {

// Variables by name; ordered so that logs and failure messages read the same every run.
using Environment = std::map<std::string, std::string>;

// The environment this test process was started with.
Environment currentEnvironment();

// This process's environment without what would send a program to the developer's own
// desktop or bus (DISPLAY, WAYLAND_DISPLAY, D-Bus, session variables) or make Qt pick a
// platform or scale of its own (QT_*), and with a private HOME at `home` holding private
// XDG runtime, config, cache and data folders.
Environment privateDesktopEnvironment(const std::filesystem::path& home);

// Qt's Wayland plugin never frees the proxies it makes for the compositor's globals, and
// the suppressions that name its frames (tests/lsan.supp) match only where LeakSanitizer
// unwinds the allocation through libwayland, which has no frame pointers. Points LSAN_OPTIONS
// at `file`, a copy of the suppressions the tests run with that the session's user can read,
// and has ASAN_OPTIONS unwind slowly where it is set.
void suppressWaylandClientLeaks(Environment& environment, const std::filesystem::path& file);

// Where there is no GPU, a Wayland client's EGL loads Mesa's llvmpipe driver, whose LLVM
// leaks a block while it starts on some processors (seen on an AMD EPYC with AVX-512, not on
// others); the driver is unloaded before LeakSanitizer looks, so no suppression can name it.
// The ruler draws nothing with OpenGL: the clients of a compositor that renders with pixman
// get Mesa's other software driver, softpipe, which loads no LLVM.
void keepLlvmOutOfWaylandClients(Environment& environment);

// A shell command that writes the environment it runs in into `file` at once: through a
// file beside it, so that whoever waits for `file` never reads half of it. A compositor
// that runs it among its programs tells what it gives them.
std::string writeEnvironmentCommand(const std::filesystem::path& file);

// What `env` printed into `file`: the environment a compositor gives the programs it starts,
// learnt by having it start `env`. Values spanning lines keep only their first.
Environment readEnvironmentFile(const std::filesystem::path& file);

// NAME=value entries, as execve wants them.
std::vector<std::string> toEntries(const Environment& environment);

} // namespace e2e
