// A pointer for a headless KWin, which has no input device of its own: a client of KWin's
// fake-input protocol that reads commands, one per line, from its standard input and answers
// each with "ok" once KWin has handled it, on descriptor 3 where the caller gave one, else on
// its standard output:
//   move X Y        the pointer to X,Y of the screen (whole pixels)
//   press N         button N down (1 left, 2 middle, 3 right)
//   release N       button N up
// KWin offers the protocol only to trusted clients, or to all where it runs with
// KWIN_WAYLAND_NO_PERMISSION_CHECKS=1. It needs only libwayland-client: the protocol's one
// interface is written out below, its requests in the order the protocol (fake-input from
// plasma-wayland-protocols, version 4) gives them.
#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <sstream>
#include <string>

namespace {

const wl_interface* kNoTypes[8] = {};

const wl_message kFakeInputRequests[] = {
    {"authenticate", "ss", kNoTypes},  {"pointer_motion", "ff", kNoTypes},
    {"button", "uu", kNoTypes},        {"axis", "uf", kNoTypes},
    {"touch_down", "2uff", kNoTypes},  {"touch_motion", "2uff", kNoTypes},
    {"touch_up", "2u", kNoTypes},      {"touch_cancel", "2", kNoTypes},
    {"touch_frame", "2", kNoTypes},    {"pointer_motion_absolute", "3ff", kNoTypes},
    {"keyboard_key", "4uu", kNoTypes},
};
enum FakeInputRequest : std::uint32_t {
    kAuthenticate = 0,
    kButton = 2,
    kPointerMotionAbsolute = 9,
};

const wl_interface kFakeInput = {"org_kde_kwin_fake_input", 4, 11, kFakeInputRequests, 0, nullptr};

// Absolute motions came with version 3.
constexpr std::uint32_t kVersionNeeded = 3;

struct Globals {
    wl_proxy* fakeInput = nullptr;
};

void announced(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
               std::uint32_t version) {
    if (std::strcmp(interface, kFakeInput.name) == 0 && version >= kVersionNeeded) {
        static_cast<Globals*>(data)->fakeInput =
            static_cast<wl_proxy*>(wl_registry_bind(registry, name, &kFakeInput, kVersionNeeded));
    }
}

void withdrawn(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener = {announced, withdrawn};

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

int main() {
    // Decided before the display is opened, which would otherwise take descriptor 3 itself.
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
    if (!globals.fakeInput) {
        std::cerr << "the compositor offers no fake input (version " << kVersionNeeded
                  << " or later)\n";
        return 1;
    }
    // KWin ignores a fake-input client's events until it has said who it is.
    wl_proxy_marshal(globals.fakeInput, kAuthenticate, "zumeko-e2e",
                     "moves the pointer as a hand would in the end-to-end tests");
    wl_display_roundtrip(display);

    const auto answer = [answers](const std::string& text) {
        std::fputs((text + '\n').c_str(), answers);
        std::fflush(answers);
    };
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "move") {
            int x = 0;
            int y = 0;
            words >> x >> y;
            // In the compositor's own coordinates, which whole pixels hit exactly.
            wl_proxy_marshal(globals.fakeInput, kPointerMotionAbsolute, wl_fixed_from_int(x),
                             wl_fixed_from_int(y));
        } else if (command == "press" || command == "release") {
            int button = 1;
            words >> button;
            wl_proxy_marshal(globals.fakeInput, kButton, linuxButton(button),
                             command == "press" ? 1u : 0u);
        } else {
            answer("unknown command: " + line);
            continue;
        }
        // KWin handles a fake-input request as it reads it, before it answers the roundtrip.
        if (wl_display_roundtrip(display) < 0) {
            std::cerr << "lost the Wayland display\n";
            return 1;
        }
        answer("ok");
    }
    wl_proxy_destroy(globals.fakeInput);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return 0;
}
