// A pointer for a headless wlroots compositor (sway), which has no input device of its own:
// a client of the virtual-pointer protocol that takes the commands of PointerCommands.h, a
// move in the compositor's pixels of the output (a scaled output has device pixels at
// fractions of them: 0.5 at scale 2). The protocol's two interfaces are written out below,
// the requests in the order the protocol (wlr-virtual-pointer-unstable-v1, version 1) gives
// them.
#include "PointerCommands.h"

#include <cstdint>
#include <ctime>
#include <iostream>
#include <string>

namespace {

using pointer::kNoTypes;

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

std::uint32_t nowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " OUTPUT_WIDTH OUTPUT_HEIGHT\n";
        return 2;
    }
    const std::uint32_t width = static_cast<std::uint32_t>(std::stoul(argv[1]));
    const std::uint32_t height = static_cast<std::uint32_t>(std::stoul(argv[2]));
    FILE* answers = pointer::openAnswers();
    const pointer::Connection connection = pointer::connect(kManager, 1);
    if (!connection.global) {
        return 1;
    }
    wl_proxy* virtualPointer =
        wl_proxy_marshal_constructor(connection.global, 0, &kVirtualPointer, nullptr, nullptr);
    wl_display_roundtrip(connection.display);

    bool placed = false;
    struct {
        wl_fixed_t x = 0;
        wl_fixed_t y = 0;
    } at;
    const int status =
        pointer::serve(connection.display, answers, [&](const pointer::Command& command) {
            using Kind = pointer::Command::Kind;
            switch (command.kind) {
            case Kind::Move: {
                // An absolute motion lands at x / width of the output's width, which in floating
                // point can fall a hair short of x, and the compositor cuts a window's place to
                // whole pixels: a window dragged there would stand a pixel off. So the
                // pointer goes to the corner once, which is exact, and from there by steps in
                // the protocol's fixed point, which holds halves and quarters exactly.
                if (!placed) {
                    wl_proxy_marshal(virtualPointer, kMotionAbsolute, nowMs(), 0u, 0u, width,
                                     height);
                    wl_proxy_marshal(virtualPointer, kFrame);
                    placed = true;
                }
                const wl_fixed_t toX = wl_fixed_from_double(command.x);
                const wl_fixed_t toY = wl_fixed_from_double(command.y);
                wl_proxy_marshal(virtualPointer, kMotion, nowMs(), toX - at.x, toY - at.y);
                at = {toX, toY};
                break;
            }
            case Kind::Press:
            case Kind::Release:
                wl_proxy_marshal(virtualPointer, kButton, nowMs(),
                                 pointer::linuxButton(command.button),
                                 command.kind == Kind::Press ? 1u : 0u);
                break;
            case Kind::Wheel:
                wl_proxy_marshal(virtualPointer, kAxisSource, kWheel);
                wl_proxy_marshal(virtualPointer, kAxisDiscrete, nowMs(), kVerticalScroll,
                                 wl_fixed_from_int(-kScrollPerNotch * command.notches),
                                 -command.notches);
                break;
            }
            wl_proxy_marshal(virtualPointer, kFrame);
            return true;
        });
    // Freed, so that LeakSanitizer has nothing of this tool's to report.
    wl_proxy_destroy(virtualPointer);
    wl_proxy_destroy(connection.global);
    wl_display_disconnect(connection.display);
    return status;
}
