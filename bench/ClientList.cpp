/*
 * Asks the X server afresh on each call and keeps nothing in between: the root's list supplies the
 * candidate windows, then each one's process id and map state decide.
 */
#include "ClientList.h"

#include <X11/Xatom.h>
#include <vector>

namespace {

std::vector<unsigned long> cardinals(Display* display, Window window, Atom property, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    // The length counts 32-bit units, so items past the 4096th are not read; a property of another
    // type yields no items.
    if (XGetWindowProperty(display, window, property, 0, 4096, False, type, &actualType, &format,
                           &count, &remaining, &data) == Success &&
        data && format == 32) {
        // Xlib delivers format 32 items as C longs, 8 bytes each on 64-bit Linux, hence no 32-bit
        // type here.
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        values.assign(items, items + count);
    }
    if (data) {
        XFree(data);
    }
    return values;
}

} // namespace

bool showsWindowOf(Display* display, pid_t pid) {
    const Window root = DefaultRootWindow(display);
    const Atom clientList = XInternAtom(display, "_NET_CLIENT_LIST", False);
    const Atom wmPid = XInternAtom(display, "_NET_WM_PID", False);
    for (unsigned long window : cardinals(display, root, clientList, XA_WINDOW)) {
        const auto owner = cardinals(display, window, wmPid, XA_CARDINAL);
        XWindowAttributes attributes;
        if (!owner.empty() && static_cast<pid_t>(owner.front()) == pid &&
            XGetWindowAttributes(display, window, &attributes) &&
            attributes.map_state == IsViewable) {
            return true;
        }
    }
    return false;
}
