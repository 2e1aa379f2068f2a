// The command users start. It becomes the ruler's program, which lies beside it in the build
// tree and in /usr/libexec/zumeko once installed. Under a limit on the address space too small for
// the ruler's libraries (`ulimit -v`), the system's loader would refuse to start the program
// with two lines of its own and code 127, before the program could say anything; with such a
// limit in force the launcher first tries whether the program loads, and where memory is what
// stopped it, says so in the program's one line and ends with code 1.
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* kShortOfMemory = "zumeko: not enough memory to run the ruler\n";
// The argument on which the program ends at once with code 0: it has loaded.
constexpr const char* kLoadsOnly = "--loads-only";

// The folder this launcher was started from, found through the kernel, not through argv[0] or
// PATH, which the caller chooses.
std::string ownFolder() {
    std::array<char, PATH_MAX> path{};
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) {
        return {};
    }
    std::string folder(path.data(), static_cast<std::size_t>(length));
    return folder.substr(0, folder.rfind('/'));
}

std::string rulerProgram() {
    const std::string folder = ownFolder();
    for (const char* relative : {"/zumeko-ruler", "/../libexec/zumeko/zumeko-ruler"}) {
        std::string candidate = folder + relative;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

bool addressSpaceIsLimited() {
    rlimit limit{};
    return ::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

// The loader's words when the libraries do not fit in the address space.
bool saysMemoryRanShort(const std::string& loaderSays) {
    return loaderSays.find("failed to map segment") != std::string::npos ||
           loaderSays.find("Cannot allocate memory") != std::string::npos ||
           loaderSays.find("cannot allocate memory") != std::string::npos;
}

// Starts the program to load and end at once. Returns what its loader said when it did not
// load, empty when it did.
std::string loadFailure(const std::string& program, bool& loaded) {
    loaded = false;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return {};
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return {};
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        ::dup2(pipeEnds[1], STDERR_FILENO);
        const int nowhere = ::open("/dev/null", O_WRONLY);
        if (nowhere >= 0) {
            ::dup2(nowhere, STDOUT_FILENO);
        }
        const char* arguments[] = {program.c_str(), kLoadsOnly, nullptr};
        ::execv(program.c_str(), const_cast<char* const*>(arguments));
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    std::string said;
    std::array<char, 512> chunk{};
    ssize_t got = 0;
    while ((got = ::read(pipeEnds[0], chunk.data(), chunk.size())) != 0) {
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            break;
        }
        said.append(chunk.data(), static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    loaded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return said;
}

void say(const std::string& line) {
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, line.data(), line.size());
}

} // namespace

int main(int argc, char** argv) {
    (void)argc;
    const std::string program = rulerProgram();
    if (program.empty()) {
        say("zumeko: the ruler's program is missing beside " + ownFolder() + "\n");
        return 1;
    }
    if (addressSpaceIsLimited()) {
        bool loaded = false;
        const std::string loaderSays = loadFailure(program, loaded);
        if (!loaded && saysMemoryRanShort(loaderSays)) {
            say(kShortOfMemory);
            return 1;
        }
        // Anything else it met, it meets again below and says in its own words.
    }
    ::execv(program.c_str(), argv);
    say("zumeko: cannot start " + program + ": " + std::strerror(errno) + "\n");
    return 1;
}
