// What the pointer clients of this folder share: the commands they read, one per line, from
// their standard input, and their answers, each "ok" once the compositor has handled the
// command, on descriptor 3 where the caller gave one, else on their standard output:
//   move X Y        the pointer to X,Y
//   press N         button N down (1 left, 2 middle, 3 right)
//   release N       button N up
//   wheel N         N notches of the wheel, away from the user where N > 0
// A client that cannot do one answers "unknown command: " and the line. They need only
// libwayland-client: each writes out the interfaces of its protocol itself.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

namespace pointer {

// The argument types of requests that create no object.
inline const wl_interface* kNoTypes[8] = {};

struct Command {
    enum class Kind { Move, Press, Release, Wheel };
    Kind kind = Kind::Move;
    double x = 0; // of a move
    double y = 0;
    int button = 1;  // of a press or release
    int notches = 0; // of a wheel's turn
};

// The command `line` gives, or none where it is no command.
inline std::optional<Command> parse(const std::string& line) {
    std::istringstream words(line);
    std::string name;
    words >> name;
    Command command;
    if (name == "move") {
        words >> command.x >> command.y;
    } else if (name == "press" || name == "release") {
        command.kind = name == "press" ? Command::Kind::Press : Command::Kind::Release;
        words >> command.button;
    } else if (name == "wheel") {
        command.kind = Command::Kind::Wheel;
        words >> command.notches;
    } else {
        return std::nullopt;
    }
    return command;
}

// Linux's codes for the buttons (BTN_LEFT, BTN_MIDDLE, BTN_RIGHT).
inline std::uint32_t linuxButton(int button) {
    switch (button) {
    case 2:
        return 0x112;
    case 3:
        return 0x111;
    default:
        return 0x110;
    }
}

// Where the answers go. Decided before the display is opened, whose socket would otherwise
// take descriptor 3 and get the answers.
inline FILE* openAnswers() {
    FILE* answers = ::fcntl(3, F_GETFD) != -1 ? ::fdopen(3, "w") : stdout;
    return answers ? answers : stdout;
}

// The compositor of WAYLAND_DISPLAY, and its global `interface` bound at `version`, where it
// offers one that recent; says on standard error what is missing otherwise.
struct Connection {
    wl_display* display = nullptr;
    wl_proxy* global = nullptr;
};

inline Connection connect(const wl_interface& interface, std::uint32_t version) {
    struct Wanted {
        const wl_interface* interface;
        std::uint32_t version;
        wl_proxy* bound = nullptr;
    };
    static const wl_registry_listener listener = {
        [](void* data, wl_registry* registry, std::uint32_t name, const char* announced,
           std::uint32_t offered) {
            auto* wanted = static_cast<Wanted*>(data);
            if (std::strcmp(announced, wanted->interface->name) == 0 &&
                offered >= wanted->version) {
                wanted->bound = static_cast<wl_proxy*>(
                    wl_registry_bind(registry, name, wanted->interface, wanted->version));
            }
        },
        [](void*, wl_registry*, std::uint32_t) {
        }};
    Connection connection;
    connection.display = wl_display_connect(nullptr);
    if (!connection.display) {
        std::cerr << "cannot connect to the Wayland display\n";
        return connection;
    }
    Wanted wanted{&interface, version};
    wl_registry* registry = wl_display_get_registry(connection.display);
    wl_registry_add_listener(registry, &listener, &wanted);
    wl_display_roundtrip(connection.display);
    wl_registry_destroy(registry);
    connection.global = wanted.bound;
    if (!connection.global) {
        std::cerr << "the compositor offers no " << interface.name << " (version " << version
                  << " or later)\n";
    }
    return connection;
}

// Reads the commands until the end of the input and has `perform` send each to the
// compositor, which it must do in requests that the compositor has handled once it answers
// a roundtrip; `perform` returns false for a command it cannot do. Returns the program's
// exit code.
inline int serve(wl_display* display, FILE* answers,
                 const std::function<bool(const Command&)>& perform) {
    const auto answer = [answers](const std::string& text) {
        std::fputs((text + '\n').c_str(), answers);
        std::fflush(answers);
    };
    std::string line;
    while (std::getline(std::cin, line)) {
        const std::optional<Command> command = parse(line);
        if (!command || !perform(*command)) {
            answer("unknown command: " + line);
            continue;
        }
        if (wl_display_roundtrip(display) < 0) {
            std::cerr << "lost the Wayland display\n";
            return 1;
        }
        answer("ok");
    }
    return 0;
}

} // namespace pointer
