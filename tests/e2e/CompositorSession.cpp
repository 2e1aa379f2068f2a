/*
 * Holds what a private Wayland desktop needs whichever compositor runs it: the folder for
 * XWayland's socket, an environment, the processes and the pointer client. The constructor
 * prepares the folder and the environment. Once a compositor runs, waitForChildEnvironment reads
 * what it gives its own programs and adopt copies the display names into the session's
 * environment, which launch and run pass on. So programs started before adopt do not get those
 * names.
 */
#include "CompositorSession.h"

#include "Programs.h"
#include "Wait.h"

namespace e2e {
namespace {

// XWayland puts its socket in /tmp/.X11-unix, which a system makes open to all and sticky at
// boot and a fresh root has not: there mutter starts no XWayland (its own folder is made
// after the umask) and weston 14 crashes.
void ensureX11SocketFolder() {
    namespace fs = std::filesystem;
    const fs::path folder = "/tmp/.X11-unix";
    constexpr auto kOpen = fs::perms::all | fs::perms::sticky_bit;
    std::error_code error;
    fs::create_directory(folder, error);
    // A folder just made has the umask taken off and no sticky bit (0755 under umask 022), so the
    // missing bits are added to those it has.
    if ((fs::status(folder).permissions() & kOpen) != kOpen) {
        fs::permissions(folder, kOpen, fs::perm_options::add, error);
    }
    // The mode read back decides, not `error`: a folder that is open and sticky will do, whoever
    // made it so.
    if ((fs::status(folder).permissions() & kOpen) != kOpen) {
        throw Failure("XWayland cannot start: " + folder.string() +
                      " is not open to all and sticky, and cannot be made so (" + error.message() +
                      ")");
    }
}

} // namespace

CompositorSession::CompositorSession() {
    ensureX11SocketFolder();
    m_environment = privateDesktopEnvironment(directory());
    suppressWaylandClientLeaks(m_environment, directory() / "lsan.supp");
}

CompositorSession::~CompositorSession() {
    endProcesses();
}

void CompositorSession::endProcesses() {
    if (m_pointer) {
        m_pointer->close();
    }
    m_processes.stopAll();
}

Process& CompositorSession::launch(const std::string& name, const std::vector<std::string>& argv,
                                   const Environment& extra) {
    // The log's path comes from `name` alone, so programs whose output must stay apart need
    // different names.
    return m_processes.start({asSessionUser(argv), m_environment, directory() / (name + ".log")},
                             extra);
}

Process& CompositorSession::launchBackdrop(QRgb colour, const std::string& name) {
    return launch(name, backdropCommand(QRect(0, 0, kWidth, kHeight), colour));
}

std::string CompositorSession::run(const std::vector<std::string>& argv) const {
    const CommandResult result = runCommand(argv, m_environment, kToolTimeout);
    if (!result.succeeded()) {
        throw Failure('`' + commandLine(argv) + "` " +
                      (result.status ? result.status->describe() : "did not finish") + ": " +
                      result.err);
    }
    return result.out;
}

Environment CompositorSession::waitForChildEnvironment(Process& compositor, const std::string& name,
                                                       const std::filesystem::path& file,
                                                       std::chrono::milliseconds timeout) {
    // The wait also ends when the compositor does, so a failed start is reported at once rather
    // than after the whole timeout.
    const bool written = waitUntil(
        timeout, [&] { return !compositor.isRunning() || std::filesystem::exists(file); });
    // A file left by a compositor that has since ended does not count, as its display went with
    // it.
    if (!written || !compositor.isRunning()) {
        throw Failure(name + " did not come up: " + compositor.describe());
    }
    return readEnvironmentFile(file);
}

void CompositorSession::adopt(const Environment& given, std::initializer_list<const char*> names,
                              const std::string& compositor,
                              const std::function<std::string()>& context) {
    // Names are copied one by one, so those before a missing one stay in the environment when this
    // throws.
    for (const char* name : names) {
        const auto found = given.find(name);
        if (found == given.end() || found->second.empty()) {
            throw Failure(compositor + " gave its programs no " + name + context());
        }
        m_environment[name] = found->second;
    }
}

void CompositorSession::startPointerClient(const std::string& name,
                                           const std::vector<std::string>& argv) {
    m_pointer.emplace(name, argv, m_environment, directory() / "pointer.log", m_processes);
    // The corner is (1599, 1199), the last pixel on the screen; the move goes through the client,
    // so it must follow its creation.
    moveMouse({kWidth - 1, kHeight - 1});
}

PointerClient& CompositorSession::pointer() {
    if (!m_pointer) {
        throw Failure("this session has no pointer client");
    }
    return *m_pointer;
}

void CompositorSession::moveMouse(QPoint position) {
    pointer().command("move " + std::to_string(position.x()) + ' ' + std::to_string(position.y()));
}

void CompositorSession::press() {
    pointer().command("press 1");
}

void CompositorSession::release() {
    pointer().command("release 1");
}

} // namespace e2e
