// Measures how long a program takes from its launch to its first painted frame, seen from
// outside: it starts the program and reads one screen pixel every millisecond until that
// pixel shows the expected colour.
//   zumeko-first-frame X Y RRGGBB PROGRAM [ARGUMENTS...]
// Prints the milliseconds, then ends the program. Run it on an X server without a compositor,
// where a window's pixels reach the screen as painted.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s X Y RRGGBB PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    const unsigned long wanted = std::strtoul(argv[3], nullptr, 16);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    const auto pixel = [&] {
        XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
        const unsigned long value = image ? XGetPixel(image, 0, 0) & 0xffffff : 0;
        if (image) {
            XDestroyImage(image);
        }
        return value;
    };
    if (pixel() == wanted) {
        std::fprintf(stderr, "the screen shows that colour already\n");
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[4], argv + 4);
        _exit(127);
    }
    const auto deadline = start + std::chrono::seconds(20);
    bool seen = false;
    while (!seen && std::chrono::steady_clock::now() < deadline) {
        seen = pixel() == wanted;
        if (!seen) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    const auto elapsed =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    if (!seen) {
        std::fprintf(stderr, "no frame within 20 s\n");
        return 1;
    }
    std::printf("%.1f\n", elapsed.count());
    return 0;
}
