/*
 * Starts, watches and ends the child processes of the tests. spawn() does the fork and exec for
 * both kinds of user: Process, whose child writes to a log file and may run for a whole test, and
 * runCommand(), which collects the output in memory under one deadline. A Process learns of its
 * child's end through reap(), which stores the exit status that the other methods then consult.
 * ProcessStack owns the Process objects, so the references it hands out last only until it ends
 * them.
 */
#include "Process.h"

#include "Fd.h"
#include "Wait.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e {
namespace {

Fd openOrThrow(const std::string& path, int flags) {
    // Close-on-exec keeps this descriptor out of the started programs; the copies that dup2()
    // makes in the child lose the flag and stay open there.
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw Failure("cannot open " + path + ": " + std::strerror(errno));
    }
    return Fd(fd);
}

struct ChildFds {
    int in = -1;
    int out = -1;
    int err = -1;
    int fd3 = -1;
    bool ownProcessGroup = false;
};

// Everything the child needs is prepared before fork(): after it, the child may only make
// async-signal-safe calls.
pid_t spawn(const std::vector<std::string>& argv, const Environment& environment,
            const ChildFds& fds) {
    if (argv.empty()) {
        throw Failure("spawn: empty command line");
    }
    // The pointers borrow from `argv` and `entries`, so both must stay unchanged until the child
    // has called exec. Both arrays end with the null pointer that exec requires.
    std::vector<char*> args;
    for (const auto& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    const auto entries = toEntries(environment);
    std::vector<char*> envp;
    for (const auto& entry : entries) {
        envp.push_back(const_cast<char*>(entry.c_str()));
    }
    envp.push_back(nullptr);

    // Carries errno back from a failed exec. The parent's read() returns only when the last write
    // end is closed, so this depends on makePipe() setting close-on-exec: a successful exec then
    // closes the child's end.
    Pipe execError = makePipe();
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        throw Failure(std::string("fork failed: ") + std::strerror(errno));
    }
    if (pid == 0) {
        // If the test dies (a crash, ctest's timeout), its X server and programs go too.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The parent may have died between fork() and prctl(), and then the death signal would
        // never come. The child has a new parent by that time, which this comparison detects.
        if (::getppid() != parent) {
            ::_exit(127);
        }
        if (fds.ownProcessGroup) {
            ::setpgid(0, 0);
        }
        // A blocked signal mask and ignored signals survive exec, so without this reset the
        // program could start deaf to SIGTERM.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::signal(SIGPIPE, SIG_DFL);
        ::dup2(fds.in, 0);
        ::dup2(fds.out, 1);
        ::dup2(fds.err, 2);
        // dup2() of a descriptor onto itself does nothing and would leave close-on-exec set, so
        // the flag is cleared by hand.
        if (fds.fd3 == 3) {
            ::fcntl(3, F_SETFD, 0);
        } else if (fds.fd3 >= 0) {
            ::dup2(fds.fd3, 3);
        }
        ::execvpe(args[0], args.data(), envp.data());
        // Reached only when exec failed; errno is saved before another call can change it.
        const int error = errno;
        [[maybe_unused]] const auto written = ::write(execError.write.get(), &error, sizeof error);
        ::_exit(127);
    }
    // While the parent holds its own write end, the read below could never see end of file.
    execError.write.reset();
    int error = 0;
    ssize_t got = 0;
    do {
        got = ::read(execError.read.get(), &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    // A whole int means that exec failed, so the child is reaped here to leave no zombie. End of
    // file, 0 bytes, means that the program is running.
    if (got == static_cast<ssize_t>(sizeof error)) {
        int ignored = 0;
        ::waitpid(pid, &ignored, 0);
        throw Failure("cannot run " + argv[0] + ": " + std::strerror(error) +
                      " (is it installed?)");
    }
    return pid;
}

ExitStatus fromWaitStatus(int status) {
    if (WIFEXITED(status)) {
        return {true, WEXITSTATUS(status)};
    }
    return {false, WTERMSIG(status)};
}

} // namespace

std::string commandLine(const std::vector<std::string>& argv) {
    std::string text;
    for (const auto& arg : argv) {
        text += (text.empty() ? "" : " ") + arg;
    }
    return text;
}

std::string ExitStatus::describe() const {
    if (exited) {
        return "exited with code " + std::to_string(code);
    }
    return "was killed by signal " + std::to_string(code) + " (" + ::strsignal(code) + ")";
}

Process::Process(const LaunchOptions& options)
    : m_name(options.argv.empty() ? std::string() : options.argv.front()), m_log(options.log),
      m_group(options.ownProcessGroup), m_leaderFirst(options.leaderEndsTheGroup) {
    // Both descriptors close when the constructor returns; by then the child has its own copies.
    const Fd devNull = openOrThrow("/dev/null", O_RDONLY);
    const Fd log = openOrThrow(options.log.string(), O_WRONLY | O_CREAT | O_APPEND);
    m_pid = spawn(options.argv, options.environment,
                  {options.standardInput >= 0 ? options.standardInput : devNull.get(), log.get(),
                   log.get(), options.inheritedAsFd3, options.ownProcessGroup});
    if (m_group) {
        // Also from this side, so that the group exists before stop() can signal it.
        ::setpgid(m_pid, m_pid);
    }
}

Process::~Process() {
    stop();
}

bool Process::reap(bool block) {
    // Once the child is reaped its PID may go to another process, so the stored status answers
    // from here on.
    if (m_status) {
        return true;
    }
    int status = 0;
    pid_t got = 0;
    do {
        got = ::waitpid(m_pid, &status, block ? 0 : WNOHANG);
    } while (got < 0 && errno == EINTR);
    if (got == m_pid) {
        m_status = fromWaitStatus(status);
        return true;
    }
    return false;
}

bool Process::isRunning() {
    return !reap(false);
}

std::optional<ExitStatus> Process::waitForExit(std::chrono::milliseconds timeout) {
    waitUntil(timeout, [this] { return reap(false); });
    return m_status;
}

void Process::stop() {
    if (m_pid <= 0) {
        return;
    }
    // The group's leader may have ended before the processes it started.
    const auto signal = [this](int number) {
        // A negative PID addresses the whole group; if that fails, the leader alone gets the
        // signal.
        if (!m_group || ::kill(-m_pid, number) != 0) {
            ::kill(m_pid, number);
        }
    };
    // What the leader leaves behind is ended once, right after the leader.
    const auto endGroup = [this] {
        if (m_group) {
            ::kill(-m_pid, SIGKILL);
            // Cleared so that a second stop(), such as the destructor's after stopAll(), does not
            // signal the group number again.
            m_group = false;
        }
    };
    // A leader that outlasts its 10 s falls through to the ordinary path, so SIGKILL comes after
    // about 13 s at the latest.
    if (m_leaderFirst && !reap(false)) {
        ::kill(m_pid, SIGTERM);
        waitForExit(std::chrono::seconds(10));
    }
    if (reap(false)) {
        endGroup();
        return;
    }
    signal(SIGTERM);
    if (!waitForExit(std::chrono::seconds(3))) {
        signal(SIGKILL);
        // Blocks until the killed child is reaped, so its status is known on return.
        reap(true);
    }
    endGroup();
}

namespace {

// Each thread's state letter and what it waits in, as the kernel shows them: tells a program
// stuck in its own loop (R, S in poll) from one the kernel is still taking down (D, exit).
std::string threadStates(pid_t pid) {
    std::string text;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::string stat;
        std::string wchan;
        std::getline(std::ifstream(task.path() / "stat"), stat);
        std::getline(std::ifstream(task.path() / "wchan"), wchan);
        // The state follows the command's closing parenthesis.
        const auto close = stat.rfind(')');
        // The command name may itself hold parentheses, hence the search from the end. In "42 (a)
        // b) S 1" the last one is at index 8, and the state S at index 10.
        const char state =
            close != std::string::npos && close + 2 < stat.size() ? stat[close + 2] : '?';
        text += "\n    thread " + task.path().filename().string() + ": " + state + " in " +
                (wchan.empty() || wchan == "0" ? "-" : wchan);
    }
    return text;
}

} // namespace

std::string Process::describe() {
    // isRunning() also reaps a child that has ended, so m_status is filled in wherever the second
    // branch reads it.
    std::string text =
        m_name + (isRunning() ? " is still running; its threads:" + threadStates(m_pid) + "\n"
                              : " " + m_status->describe());
    const std::string tail = fileTail(m_log);
    return text + (tail.empty() ? "; it printed nothing" : "; its output ended with:\n" + tail);
}

CommandResult runCommand(const std::vector<std::string>& argv, const Environment& environment,
                         std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    const Fd devNull = openOrThrow("/dev/null", O_RDONLY);
    Pipe out = makePipe();
    Pipe err = makePipe();
    const pid_t pid = spawn(argv, environment, {devNull.get(), out.write.get(), err.write.get()});
    // The parent's write ends must go, or the pipes would never report end of file after the child
    // ends.
    out.write.reset();
    err.write.reset();

    CommandResult result;
    std::array<pollfd, 2> polled{{{out.read.get(), POLLIN, 0}, {err.read.get(), POLLIN, 0}}};
    std::array<std::string*, 2> sinks{&result.out, &result.err};
    int openPipes = 2;
    while (openPipes > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            break;
        }
        const int ready = ::poll(polled.data(), polled.size(), static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR) {
            break;
        }
        for (std::size_t i = 0; i < polled.size(); ++i) {
            // Any event leads to a read, not only POLLIN: a hangup without data has to be read to
            // find the end of file.
            if (polled[i].fd < 0 || polled[i].revents == 0) {
                continue;
            }
            std::array<char, 65536> buffer{};
            const ssize_t got = ::read(polled[i].fd, buffer.data(), buffer.size());
            if (got > 0) {
                sinks[i]->append(buffer.data(), static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                // poll() skips negative descriptors, so a finished pipe no longer wakes the loop.
                polled[i].fd = -1;
                --openPipes;
            }
        }
    }

    int status = 0;
    // Closed pipes do not prove that the child has ended, so the rest of the same deadline goes to
    // waiting for it. With a timeout of 5000 ms and pipes closed after 1200 ms, 3800 ms remain; a
    // passed deadline counts as zero.
    const bool ended = waitUntil(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::max(deadline - std::chrono::steady_clock::now(),
                                              std::chrono::steady_clock::duration::zero())),
                                 [&] { return ::waitpid(pid, &status, WNOHANG) == pid; });
    if (ended) {
        result.status = fromWaitStatus(status);
    } else {
        // Our own child, not yet reaped: the PID cannot have been reused.
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        result.err += "\n[" + commandLine(argv) + " took longer than " +
                      std::to_string(timeout.count()) + " ms and was killed]";
    }
    return result;
}

std::string fileTail(const std::filesystem::path& path, int lines) {
    std::ifstream in(path);
    if (!in) {
        return "(cannot read " + path.string() + ")";
    }
    std::deque<std::string> kept;
    std::string line;
    while (std::getline(in, line)) {
        kept.push_back(line);
        // Holds no more than `lines` lines at a time: with 15, reading the 16th drops the first.
        if (kept.size() > static_cast<std::size_t>(lines)) {
            kept.pop_front();
        }
    }
    std::string text;
    for (const auto& kept_line : kept) {
        text += "    " + kept_line + '\n';
    }
    return text;
}

Process& ProcessStack::start(LaunchOptions options, const Environment& extra) {
    for (const auto& [key, value] : extra) {
        options.environment[key] = value;
    }
    // Held by pointer, so the returned reference stays valid when the vector grows. If the
    // constructor throws, nothing is added.
    m_processes.push_back(std::make_unique<Process>(options));
    return *m_processes.back();
}

void ProcessStack::stopAll() {
    while (!m_processes.empty()) {
        m_processes.back()->stop();
        m_processes.pop_back();
    }
}

} // namespace e2e
