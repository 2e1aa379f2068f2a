#pragma once

#include "Environment.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e {

// What the harness throws when the desktop or the program did not do what a user expects;
// GoogleTest reports the message as the test's failure.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ExitStatus {
    bool exited = false; // false: ended by a signal
    int code = 0;        // the exit code, or the signal's number
    bool isSuccess() const { return exited && code == 0; }
    std::string describe() const;
};

struct LaunchOptions {
    std::vector<std::string> argv;
    Environment environment;
    std::filesystem::path log; // receives standard output and standard error
    int inheritedAsFd3 = -1;   // a descriptor the child finds as 3, for Xvfb's -displayfd
    int standardInput = -1;    // the child's standard input; /dev/null where not given
    // The child leads a process group of its own, and stopping it signals the whole group:
    // for launchers such as dbus-run-session, which leave their bus and program running
    // when they are ended themselves.
    bool ownProcessGroup = false;
    // With ownProcessGroup: stopping it first asks the leader alone to end and gives it 10 s
    // to end what it started and clean up after it, before the rest of the group is ended.
    bool leaderEndsTheGroup = false;
};

// A child process this test started. It alone may be signalled through this object, and
// only until it has been reaped, so a recycled PID is never hit.
class Process {
public:
    explicit Process(const LaunchOptions& options); // throws Failure if it cannot be run
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return m_pid; }
    const std::string& name() const { return m_name; }

    bool isRunning();
    std::optional<ExitStatus> waitForExit(std::chrono::milliseconds timeout);
    // Asks politely with SIGTERM, then insists with SIGKILL; returns once it is reaped.
    void stop();

    // "still running" or how it ended, followed by the end of its log: what a failure
    // message needs to say about the program.
    std::string describe();

private:
    bool reap(bool block);

    std::string m_name;
    std::filesystem::path m_log;
    pid_t m_pid = -1;
    bool m_group = false;
    bool m_leaderFirst = false;
    std::optional<ExitStatus> m_status;
};

// What a session started, ended last started first when the stack goes; a member of its
// own so that it also ends them when the session's constructor fails halfway.
class ProcessStack {
public:
    ProcessStack() = default;
    ProcessStack(const ProcessStack&) = delete;
    ProcessStack& operator=(const ProcessStack&) = delete;
    ~ProcessStack() { stopAll(); }

    // Starts `options` with `extra` over its environment; throws Failure if it cannot be run.
    Process& start(LaunchOptions options, const Environment& extra = {});
    // Ends every process now, last started first.
    void stopAll();

private:
    std::vector<std::unique_ptr<Process>> m_processes;
};

struct CommandResult {
    std::optional<ExitStatus> status; // empty: it overran its time and was killed
    std::string out;
    std::string err;
    bool succeeded() const { return status && status->isSuccess(); }
};

// Runs a short command to completion with standard input from /dev/null, so that a tool
// that would prompt (xwininfo without a window id waits for a click) cannot hang a test.
CommandResult runCommand(const std::vector<std::string>& argv, const Environment& environment,
                         std::chrono::milliseconds timeout);

// `argv` as one line, for messages.
std::string commandLine(const std::vector<std::string>& argv);

// The last `lines` lines of a text file, or a note that it could not be read.
std::string fileTail(const std::filesystem::path& path, int lines = 15);

} // namespace e2e
