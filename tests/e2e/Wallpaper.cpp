// Gives the X screen a wallpaper of one colour, as desktop tools set one: a pixmap of the
// screen's size, named by the root's _XROOTPMAP_ID and ESETROOT_PMAP_ID, which a compositor
// paints behind every window. The root's own background is left as it is, so a screenshot
// shows the wallpaper only once a compositor paints the screen.
//   zumeko_e2e_wallpaper #RRGGBB
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

int main(int argc, char** argv) {
    char* end = nullptr;
    const unsigned long rgb =
        argc == 2 && argv[1][0] == '#' ? std::strtoul(argv[1] + 1, &end, 16) : 0;
    if (argc != 2 || std::strlen(argv[1]) != 7 || !end || *end != '\0') {
        std::fprintf(stderr, "usage: %s #RRGGBB\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    if (DefaultDepth(display, screen) != 24) {
        std::fprintf(stderr, "the screen is not 24 bits deep\n");
        return 1;
    }
    const Window root = RootWindow(display, screen);
    // The pixmap outlives this program, as a wallpaper tool's does.
    XSetCloseDownMode(display, RetainPermanent);
    const Pixmap wallpaper =
        XCreatePixmap(display, root, static_cast<unsigned>(DisplayWidth(display, screen)),
                      static_cast<unsigned>(DisplayHeight(display, screen)), 24);
    GC gc = XCreateGC(display, wallpaper, 0, nullptr);
    XSetForeground(display, gc, rgb); // a 24-bit TrueColor pixel is 0xRRGGBB
    XFillRectangle(display, wallpaper, gc, 0, 0,
                   static_cast<unsigned>(DisplayWidth(display, screen)),
                   static_cast<unsigned>(DisplayHeight(display, screen)));
    XFreeGC(display, gc);
    for (const char* name : {"_XROOTPMAP_ID", "ESETROOT_PMAP_ID"}) {
        XChangeProperty(display, root, XInternAtom(display, name, False), XA_PIXMAP, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&wallpaper), 1);
    }
    XCloseDisplay(display);
    return 0;
}
