// Starts a program and watches it from outside until it shows, polling every millisecond:
//  - the time until the window manager shows one of its windows (a viewable window in the
//    root's _NET_CLIENT_LIST whose _NET_WM_PID is the program's);
//  - its first painted frame: the screen pixel X,Y turning RRGGBB, and the program's CPU time
//    (all threads) at that moment.
//   zumeko-launch-probe REPORT X Y RRGGBB PROGRAM [ARGUMENTS...]
// Once both were seen (or given up on), writes "MAP_MS PAINT_MS PAINT_CPU_MS PID" to the file
// REPORT, -1 for what was not seen; then waits for the program to end, so that whoever started
// this tool can measure the program meanwhile and end it by its PID.
#include "ClientList.h"
#include "ProcessCpu.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

unsigned long screenPixel(Display* display, int x, int y) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    const unsigned long value = image ? XGetPixel(image, 0, 0) & 0xffffff : 0;
    if (image) {
        XDestroyImage(image);
    }
    return value;
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Written whole under another name first, so that a reader polling for REPORT never sees half.
void writeReport(const std::string& path, double mapped, double painted, double paintCpu,
                 pid_t pid) {
    const std::string part = path + ".part";
    if (FILE* report = std::fopen(part.c_str(), "w")) {
        std::fprintf(report, "%.1f %.1f %.1f %d\n", mapped, painted, paintCpu, pid);
        std::fclose(report);
        std::rename(part.c_str(), path.c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s REPORT X Y RRGGBB PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    const int x = std::atoi(argv[2]);
    const int y = std::atoi(argv[3]);
    const unsigned long wanted = std::strtoul(argv[4], nullptr, 16);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    // A frame left from an earlier run would be taken for this program's; the compositor may
    // still show one for a moment after its program ended.
    const auto cleared = Clock::now() + std::chrono::seconds(3);
    while (screenPixel(display, x, y) == wanted) {
        if (Clock::now() > cleared) {
            std::fprintf(stderr, "the screen shows that colour already\n");
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[5], argv + 5);
        _exit(127);
    }
    // Long enough for a cold start of the slowest program; a frame that never comes is given
    // up on a few seconds after the window shows.
    const auto deadline = start + std::chrono::seconds(20);
    auto paintDeadline = deadline;
    double mapped = -1;
    double painted = -1;
    double paintCpu = -1;
    while ((mapped < 0 || painted < 0) && Clock::now() < deadline && Clock::now() < paintDeadline) {
        // The pixel first: the CPU time is read as close as possible to the frame appearing.
        if (painted < 0 && screenPixel(display, x, y) == wanted) {
            paintCpu = static_cast<double>(cpuNanoseconds(child)) / 1e6;
            painted = millisecondsSince(start);
        }
        if (mapped < 0 && showsWindowOf(display, child)) {
            mapped = millisecondsSince(start);
            paintDeadline = Clock::now() + std::chrono::seconds(5);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    XCloseDisplay(display);
    writeReport(argv[1], mapped, painted, paintCpu, child);
    int status = 0;
    waitpid(child, &status, 0);
    return mapped >= 0 ? 0 : 1;
}
