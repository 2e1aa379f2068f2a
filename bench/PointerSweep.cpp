// Moves the pointer along a window with XTest, one motion at a time, and measures from outside
// what the window's program spends on them: its CPU time (all threads) over the motions,
// divided by their number.
//   zumeko-pointer-sweep PID X Y WIDTH HEIGHT MOVES [INTERVAL_MS]
// The pointer travels a quarter of the height down, 3 px a step, back and forth between 20 px
// from either end; one motion every INTERVAL_MS (default 4), so that the program handles each
// on its own instead of finding several queued and merging them. The CPU time is read once the
// pointer has rested at its start and again 250 ms after the last motion. Prints
//   MICROSECONDS_PER_MOVE CHANGED_PIXELS FIRST LAST
// CHANGED_PIXELS counts the window's pixels that differ between the pointer at its start and at
// its end: 0 means the motions never showed in the window. FIRST and LAST are CLOCK_MONOTONIC
// seconds at the first motion and at the second CPU reading, to find the motions in a trace.
#include "ProcessCpu.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace {

constexpr int kMargin = 20;
constexpr int kStep = 3;

// The pointer's x after `move` motions: a triangle wave over [left, right].
int sweepX(int left, int right, int move) {
    const int positions = (right - left) / kStep;
    const int phase = move % (2 * positions);
    return left + kStep * (phase <= positions ? phase : 2 * positions - phase);
}

double monotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// How many pixels of the screen rectangle differ between two moments; -1 if it cannot be read.
class ScreenArea {
public:
    ScreenArea(Display* display, int x, int y, int width, int height)
        : display_(display), x_(x), y_(y), width_(static_cast<unsigned>(width)),
          height_(static_cast<unsigned>(height)) {}
    XImage* grab() const {
        return XGetImage(display_, DefaultRootWindow(display_), x_, y_, width_, height_, AllPlanes,
                         ZPixmap);
    }
    long changed(XImage* before, XImage* after) const {
        if (!before || !after) {
            return -1;
        }
        long count = 0;
        for (int row = 0; row < static_cast<int>(height_); ++row) {
            for (int column = 0; column < static_cast<int>(width_); ++column) {
                count += XGetPixel(before, column, row) != XGetPixel(after, column, row);
            }
        }
        return count;
    }

private:
    Display* display_;
    int x_;
    int y_;
    unsigned width_;
    unsigned height_;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 7) {
        std::fprintf(stderr, "usage: %s PID X Y WIDTH HEIGHT MOVES [INTERVAL_MS]\n", argv[0]);
        return 2;
    }
    const auto pid = static_cast<pid_t>(std::atoi(argv[1]));
    const int x = std::atoi(argv[2]);
    const int y = std::atoi(argv[3]);
    const int width = std::atoi(argv[4]);
    const int height = std::atoi(argv[5]);
    const int moves = std::atoi(argv[6]);
    const auto interval = std::chrono::milliseconds(argc > 7 ? std::atoi(argv[7]) : 4);
    const int left = x + kMargin;
    const int right = x + width - kMargin;
    const int line = y + height / 4;
    if (moves < 1 || right - left < 2 * kStep) {
        std::fprintf(stderr, "need at least one move and a window wider than %d px\n",
                     2 * kMargin + 2 * kStep);
        return 2;
    }
    if (sweepX(left, right, moves) == left) {
        // The check below compares the start with the end: they must differ.
        std::fprintf(stderr, "%d moves end where they start; take another number\n", moves);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!display || !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "cannot open the display or it lacks XTest\n");
        return 1;
    }
    const ScreenArea area(display, x, y, width, height);

    // Enter the window and let the program settle before counting.
    XTestFakeMotionEvent(display, -1, left, line, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    XImage* before = area.grab();

    const std::int64_t cpuBefore = cpuNanoseconds(pid);
    const double first = monotonicSeconds();
    const auto start = std::chrono::steady_clock::now();
    for (int move = 1; move <= moves; ++move) {
        XTestFakeMotionEvent(display, -1, sweepX(left, right, move), line, CurrentTime);
        XSync(display, False);
        std::this_thread::sleep_until(start + move * interval);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    const std::int64_t cpuAfter = cpuNanoseconds(pid);
    const double last = monotonicSeconds();

    XImage* after = area.grab();
    const long changed = area.changed(before, after);
    for (XImage* image : {before, after}) {
        if (image) {
            XDestroyImage(image);
        }
    }
    XCloseDisplay(display);
    if (cpuBefore < 0 || cpuAfter < 0) {
        std::fprintf(stderr, "process %d is gone\n", pid);
        return 1;
    }
    std::printf("%.1f %ld %.6f %.6f\n", static_cast<double>(cpuAfter - cpuBefore) / 1e3 / moves,
                changed, first, last);
    return 0;
}
