// A pointer for a headless KWin, which has no input device of its own: a client of KWin's
// fake-input protocol that takes the commands of PointerCommands.h (not the wheel), a move in
// whole pixels of the screen. KWin offers the protocol only to trusted clients, or to all
// where it runs with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1. Its one interface is written out
// below, its requests in the order the protocol (fake-input from plasma-wayland-protocols,
// version 4) gives them.
#include "PointerCommands.h"

#include <cstdint>
#include <iostream>

namespace {

using pointer::kNoTypes;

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

} // namespace

int main() {
    FILE* answers = pointer::openAnswers();
    const pointer::Connection connection = pointer::connect(kFakeInput, kVersionNeeded);
    if (!connection.global) {
        return 1;
    }
    wl_proxy* fakeInput = connection.global;
    // KWin ignores a fake-input client's events until it has said who it is.
    wl_proxy_marshal(fakeInput, kAuthenticate, "zumeko-e2e",
                     "moves the pointer as a hand would in the end-to-end tests");
    wl_display_roundtrip(connection.display);

    // KWin handles a fake-input request as it reads it, before it answers the roundtrip.
    const int status =
        pointer::serve(connection.display, answers, [fakeInput](const pointer::Command& command) {
            using Kind = pointer::Command::Kind;
            switch (command.kind) {
            case Kind::Move:
                // In the compositor's own coordinates, which whole pixels hit exactly.
                wl_proxy_marshal(fakeInput, kPointerMotionAbsolute,
                                 wl_fixed_from_int(static_cast<int>(command.x)),
                                 wl_fixed_from_int(static_cast<int>(command.y)));
                return true;
            case Kind::Press:
            case Kind::Release:
                wl_proxy_marshal(fakeInput, kButton, pointer::linuxButton(command.button),
                                 command.kind == Kind::Press ? 1u : 0u);
                return true;
            case Kind::Wheel:
                break;
            }
            return false;
        });
    wl_proxy_destroy(fakeInput);
    // Freed, so that LeakSanitizer has nothing of this tool's to report.
    wl_proxy_destroy(connection.global);
    wl_display_disconnect(connection.display);
    return status;
}
