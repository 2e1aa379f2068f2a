// A pointer for a headless wlroots compositor (sway), which has no input device of its own:
// a client of the virtual-pointer protocol that reads commands, one per line, from its
// standard input and answers each with "ok" once the compositor has handled it, on descriptor
// 3 where the caller gave one, else on its standard output:
//   move X Y        the pointer to X,Y of the output, in the compositor's pixels (a scaled
//                   output has device pixels at fractions of them: 0.5 at scale 2)
//   press N         button N down (1 left, 2 middle, 3 right)
//   release N       button N up
//   wheel N         N notches of the wheel, away from the user where N > 0
// It needs only libwayland-client: the protocol's two interfaces are written out below, the
// requests in the order the protocol (wlr-virtual-pointer-unstable-v1, version 1) gives them.
#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <iostream>
#include <sstream>
#include <string>

namespace {

const wl_interface* kNoTypes[8] = {};

extern const wl_interface kVirtualPointer;

const wl_message kVirtualPointerRequests[] = {
    {"motion", "uff", kNoTypes},   {"motion_absolute", "uuuuu", kNoTypes},
    {"button", "uuu", kNoTypes},   {"axis", "uuf", kNoTypes},
    {"frame", "", kNoTypes},       {"axis_source", "u", kNoTypes},
    {"axis_stop", "uu", kNoTypes}, {"axis_discrete", "uufi", kNoTypes},
    {"destroy", "", kNoTypes},
};
enum VirtualPointerRequest : std::uint32_t {
    kMotion = 0,
    kMotionAbsolute = 1,
    kButton = 2,
    kFrame = 4,
    kAxisSource = 5,
    kAxisDiscrete = 7,
};
// wl_pointer's vertical axis and its wheel as the source; a notch scrolls 15 by convention,
// negative values upwards, which is away from the user.
constexpr std::uint32_t kVerticalScroll = 0;
constexpr std::uint32_t kWheel = 0;
constexpr int kScrollPerNotch = 15;

const wl_interface kVirtualPointer = {"zwlr_virtual_pointer_v1", 1, 9,
                                      kVirtualPointerRequests,   0, nullptr};

const wl_interface* kCreateTypes[] = {&wl_seat_interface, &kVirtualPointer};
const wl_message kManagerRequests[] = {
    {"create_virtual_pointer", "?on", kCreateTypes},
    {"destroy", "", kNoTypes},
};
const wl_interface kManager = {
    "zwlr_virtual_pointer_manager_v1", 1, 2, kManagerRequests, 0, nullptr};

struct Globals {
    wl_proxy* manager = nullptr;
};

void announced(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
               std::uint32_t) {
    if (std::strcmp(interface, kManager.name) == 0) {
        static_cast<Globals*>(data)->manager =
            static_cast<wl_proxy*>(wl_registry_bind(registry, name, &kManager, 1));
    }
}

void withdrawn(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener = {announced, withdrawn};

std::uint32_t nowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

// Linux's codes for the buttons (BTN_LEFT, BTN_MIDDLE, BTN_RIGHT).
std::uint32_t linuxButton(int button) {
    switch (button) {
    case 2:
        return 0x112;
    case 3:
        return 0x111;
    default:
        return 0x110;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " OUTPUT_WIDTH OUTPUT_HEIGHT\n";
        return 2;
    }
    const std::uint32_t width = static_cast<std::uint32_t>(std::stoul(argv[1]));
    const std::uint32_t height = static_cast<std::uint32_t>(std::stoul(argv[2]));
    // Asked before connecting: the connection's socket would otherwise take descriptor 3, and
    // the answers would go into it.
    FILE* answers = ::fcntl(3, F_GETFD) != -1 ? ::fdopen(3, "w") : stdout;
    if (!answers) {
        answers = stdout;
    }
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::cerr << "cannot connect to the Wayland display\n";
        return 1;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.manager) {
        std::cerr << "the compositor offers no virtual pointers\n";
        return 1;
    }
    wl_proxy* pointer =
        wl_proxy_marshal_constructor(globals.manager, 0, &kVirtualPointer, nullptr, nullptr);
    wl_display_roundtrip(display);

    const auto answer = [answers](const std::string& text) {
        std::fputs((text + '\n').c_str(), answers);
        std::fflush(answers);
    };
    bool placed = false;
    struct {
        wl_fixed_t x = 0;
        wl_fixed_t y = 0;
    } at;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "move") {
            double x = 0;
            double y = 0;
            words >> x >> y;
            // An absolute motion lands at x / width of the output's width, which in floating
            // point can fall a hair short of x, and the compositor cuts a window's place to
            // whole pixels: a window dragged there would stand a pixel off. So the pointer
            // goes to the corner once, which is exact, and from there by steps in the
            // protocol's fixed point, which holds halves and quarters exactly.
            if (!placed) {
                wl_proxy_marshal(pointer, kMotionAbsolute, nowMs(), 0u, 0u, width, height);
                wl_proxy_marshal(pointer, kFrame);
                placed = true;
            }
            const wl_fixed_t toX = wl_fixed_from_double(x);
            const wl_fixed_t toY = wl_fixed_from_double(y);
            wl_proxy_marshal(pointer, kMotion, nowMs(), toX - at.x, toY - at.y);
            at = {toX, toY};
        } else if (command == "press" || command == "release") {
            int button = 1;
            words >> button;
            wl_proxy_marshal(pointer, kButton, nowMs(), linuxButton(button),
                             command == "press" ? 1u : 0u);
        } else if (command == "wheel") {
            int notches = 0;
            words >> notches;
            wl_proxy_marshal(pointer, kAxisSource, kWheel);
            wl_proxy_marshal(pointer, kAxisDiscrete, nowMs(), kVerticalScroll,
                             wl_fixed_from_int(-kScrollPerNotch * notches), -notches);
        } else {
            answer("unknown command: " + line);
            continue;
        }
        wl_proxy_marshal(pointer, kFrame);
        if (wl_display_roundtrip(display) < 0) {
            std::cerr << "lost the Wayland display\n";
            return 1;
        }
        answer("ok");
    }
    // Freed, so that LeakSanitizer has nothing of this tool's to report.
    wl_proxy_destroy(pointer);
    wl_proxy_destroy(globals.manager);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return 0;
}
