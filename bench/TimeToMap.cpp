// Starts a program and measures, from outside, the time until the window manager shows one of
// its windows: every 10 ms it reads the root's _NET_CLIENT_LIST and looks for a viewable
// window whose _NET_WM_PID is the program's.
//   zumeko-time-to-map REPORT PROGRAM [ARGUMENTS...]
// Writes "MILLISECONDS PID" to the file REPORT once the window shows, then waits for the
// program to end (so that `time -v` around this tool reports the program's peak memory).
#include "ClientList.h"

#include <X11/Xlib.h>
#include <chrono>
#include <cstdio>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s REPORT PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    const auto deadline = start + std::chrono::seconds(20);
    bool shown = false;
    while (!shown && std::chrono::steady_clock::now() < deadline) {
        shown = showsWindowOf(display, child);
        if (!shown) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    const auto elapsed =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
    XCloseDisplay(display);
    if (FILE* report = std::fopen(argv[1], "w")) {
        std::fprintf(report, "%.0f %d\n", shown ? elapsed.count() : -1.0, child);
        std::fclose(report);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return shown ? 0 : 1;
}
