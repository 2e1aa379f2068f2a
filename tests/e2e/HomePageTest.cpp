// The maker's home page, opened from the ruler: the browser gets the user's environment, not
// what the ruler set for itself to draw exact pixels.
#include "Input.h"
#include "Programs.h"
#include "Wait.h"
#include "XSession.h"
#include "XWindows.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

using namespace e2e;

namespace {

// What a shell adds to the environment of the commands it runs.
const char* const kShellsOwn[] = {"PWD", "OLDPWD", "SHLVL", "_"};

// A stand-in for the desktop's opener that writes down its environment and arguments, one
// NUL-ended entry each, and then renames the file so that a reader never sees half of it.
std::filesystem::path writeStandInOpener(const std::filesystem::path& folder,
                                         const std::filesystem::path& record) {
    std::filesystem::create_directories(folder);
    const auto opener = folder / "xdg-open";
    std::ofstream script(opener);
    script << "#!/bin/sh\n"
           << "{ env -0; printf 'argument=%s\\0' \"$@\"; } > '" << record.string() << ".part'\n"
           << "mv '" << record.string() << ".part' '" << record.string() << "'\n";
    script.close();
    ::chmod(opener.c_str(), 0755);
    return opener;
}

struct Record {
    Environment environment;
    std::vector<std::string> arguments;
};

Record readRecord(const std::filesystem::path& record) {
    std::ifstream in(record, std::ios::binary);
    Record read;
    for (std::string entry; std::getline(in, entry, '\0');) {
        if (entry.rfind("argument=", 0) == 0) {
            read.arguments.push_back(entry.substr(9));
        } else if (const auto equals = entry.find('='); equals != std::string::npos) {
            read.environment[entry.substr(0, equals)] = entry.substr(equals + 1);
        }
    }
    return read;
}

// The variables in which `seen` differs from `expected`, one line each.
std::string differences(const Environment& seen, const Environment& expected) {
    std::ostringstream text;
    for (const auto& [name, value] : expected) {
        const auto found = seen.find(name);
        if (found == seen.end()) {
            text << name << " missing (the user had \"" << value << "\")\n";
        } else if (found->second != value) {
            text << name << "=\"" << found->second << "\" (the user had \"" << value << "\")\n";
        }
    }
    for (const auto& [name, value] : seen) {
        if (!expected.count(name)) {
            text << name << "=\"" << value << "\" added\n";
        }
    }
    return text.str();
}

} // namespace

// The ruler runs with Qt's scaling off and on X11 inside a Wayland session, set in its own
// environment; the browser it starts must see the user's settings instead.
TEST(HomePage, TheOpenerGetsTheEnvironmentTheRulerWasStartedWith) {
    XSession session;
    const auto folder = session.directory() / "opener";
    const auto record = session.directory() / "opener-record";
    writeStandInOpener(folder, record);

    Environment user = session.environment();
    user["PATH"] = folder.string() + ":" + user["PATH"];
    // A Wayland session that offers X11 too: the ruler picks X11 for itself.
    user["WAYLAND_DISPLAY"] = "zumeko-test-wayland";
    user["QT_ENABLE_HIGHDPI_SCALING"] = "1";
    user["QT_SCALE_FACTOR"] = "2";
    user["QT_SCREEN_SCALE_FACTORS"] = "1.5";
    user["ZUMEKO_TEST_MARK"] = "a value with spaces";
    Environment extra = user;
    for (const auto& [name, value] : session.environment()) {
        if (extra.count(name) && extra[name] == value) {
            extra.erase(name);
        }
    }
    Process& zumeko = launchZumeko(session, extra);
    const WindowInfo ruler = waitForViewableWindow(session, zumeko);

    input::moveMouse(session, ruler.geometry.topLeft() + QPoint(60, 50)); // the banner
    input::click(session, input::Button::Left);
    const bool opened = waitUntil(kStartTimeout, [&] { return std::filesystem::exists(record); });
    ASSERT_TRUE(opened) << "the stand-in opener never ran; " << zumeko.describe();

    Record seen = readRecord(record);
    for (const char* name : kShellsOwn) {
        seen.environment.erase(name);
        user.erase(name);
    }
    const std::string differing = differences(seen.environment, user);
    EXPECT_TRUE(differing.empty()) << "the browser's environment is not the user's:\n" << differing;
    ASSERT_EQ(seen.arguments.size(), 1U);
    EXPECT_EQ(seen.arguments[0], "http://sofa.example?from=Zumeko");
    EXPECT_TRUE(zumeko.isRunning()) << zumeko.describe();
}
