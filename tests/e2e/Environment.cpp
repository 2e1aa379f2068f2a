/*
 * Builds the environment variables that test programs are started with, as a map from name to
 * value. The base is a filtered copy of this process's own variables with private folders laid
 * over it; two further functions edit such a map in place, so they are called once it is built. A
 * compositor's environment travels the other way, dumped to a file by a shell command and parsed
 * back into the same kind of map. The test process's own environment is never changed.
 */
#include "Environment.h"

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <unistd.h>

namespace e2e {

Environment currentEnvironment() {
    Environment result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        // Splits at the first '=' only, so A=b=c gives the name A and the value b=c.
        const auto equals = text.find('=');
        if (equals != std::string::npos) {
            result[text.substr(0, equals)] = text.substr(equals + 1);
        }
    }
    return result;
}

std::vector<std::string> toEntries(const Environment& environment) {
    std::vector<std::string> entries;
    entries.reserve(environment.size());
    for (const auto& [name, value] : environment) {
        entries.push_back(name + '=' + value);
    }
    return entries;
}

namespace {

bool leaksFromOutside(const std::string& name) {
    static const std::set<std::string> names{
        "DISPLAY",         "WAYLAND_DISPLAY",  "XAUTHORITY",          "DBUS_SESSION_BUS_ADDRESS",
        "SESSION_MANAGER", "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
        "SWAYSOCK"};
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    return names.count(name) != 0 || name.rfind("QT_", 0) == 0;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void makePrivateDirectory(const std::filesystem::path& path) {
    std::filesystem::create_directories(path);
    // Replaces the mode even if the folder already existed; the XDG specification wants the
    // runtime folder open to its owner alone.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
}

} // namespace

std::string writeEnvironmentCommand(const std::filesystem::path& file) {
    // The part file sits in the same folder, so mv is a plain rename. The path must not contain a
    // single quote, which would end the quoting.
    const std::string part = "'" + file.string() + ".part'";
    return "env > " + part + " && mv " + part + " '" + file.string() + "'";
}

Environment readEnvironmentFile(const std::filesystem::path& file) {
    Environment read;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const auto equals = line.find('=');
        if (equals != std::string::npos) {
            read[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return read;
}

Environment privateDesktopEnvironment(const std::filesystem::path& home) {
    Environment environment;
    for (const auto& [name, value] : currentEnvironment()) {
        if (!leaksFromOutside(name)) {
            environment[name] = value;
        }
    }
    // Runs after the copy so that these values replace inherited ones.
    for (const auto& [name, sub] :
         {std::pair{"XDG_RUNTIME_DIR", "runtime"}, std::pair{"XDG_CONFIG_HOME", "config"},
          std::pair{"XDG_CACHE_HOME", "cache"}, std::pair{"XDG_DATA_HOME", "data"}}) {
        makePrivateDirectory(home / sub);
        environment[name] = (home / sub).string();
    }
    environment["HOME"] = home.string();
    return environment;
}

void suppressWaylandClientLeaks(Environment& environment, const std::filesystem::path& file) {
    std::string options = environment.count("LSAN_OPTIONS") ? environment["LSAN_OPTIONS"] : "";
    std::string suppressions;
    static const std::regex given("(^|:)suppressions=([^:]*)");
    std::smatch match;
    if (std::regex_search(options, match, given)) {
        suppressions = readFile(match[2].str()) + '\n';
        // Cuts the old entry out: a=1:suppressions=/x:b=2 becomes a=1:b=2, and the new entry is
        // appended below.
        options = match.prefix().str() + match.suffix().str();
    }
    // Written even when empty, so the option names an existing file; the temporary stream closes
    // it at the end of this statement.
    std::ofstream(file) << suppressions;
    // Without frame pointers in libwayland, the fast unwinder stops at the library, above
    // Qt's frames that the suppressions name.
    if (environment.count("ASAN_OPTIONS")) {
        std::string& asan = environment["ASAN_OPTIONS"];
        asan += (asan.empty() || asan.back() == ':' ? "" : ":") +
                std::string("fast_unwind_on_malloc=0");
    }
    environment["LSAN_OPTIONS"] = options + (options.empty() || options.back() == ':' ? "" : ":") +
                                  "suppressions=" + file.string();
}

void keepLlvmOutOfWaylandClients(Environment& environment) {
    environment["GALLIUM_DRIVER"] = "softpipe";
}

} // namespace e2e
