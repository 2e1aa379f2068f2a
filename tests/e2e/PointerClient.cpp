/*
 * Drives a child process in lockstep over two pipes: a command goes out as one line on its
 * standard input, and its reply is read back from its descriptor 3 before the caller goes on. The
 * process stack passed to the constructor owns the child, while this object keeps only a pointer
 * to it, so command() must not be used after the stack has dropped that process.
 */
#include "PointerClient.h"

#include <chrono>
#include <poll.h>
#include <unistd.h>
#include <utility>

namespace e2e {
namespace {

constexpr std::chrono::milliseconds kAnswerTimeout{10'000};

} // namespace

PointerClient::PointerClient(std::string name, std::vector<std::string> argv,
                             const Environment& environment, std::filesystem::path log,
                             ProcessStack& processes)
    : m_name(std::move(name)), m_log(std::move(log)) {
    Pipe commands = makePipe();
    Pipe answers = makePipe();
    LaunchOptions options{std::move(argv), environment, m_log};
    options.standardInput = commands.read.get();
    options.inheritedAsFd3 = answers.write.get();
    m_process = &processes.start(options);
    m_commands = std::move(commands.write);
    m_answers = std::move(answers.read);
}

void PointerClient::command(const std::string& command) {
    const std::string line = command + '\n';
    if (::write(m_commands.get(), line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        throw Failure("the " + m_name + " took no command: " + m_process->describe());
    }
    std::string answer;
    char c = 0;
    while (c != '\n') {
        pollfd ready{m_answers.get(), POLLIN, 0};
        // The timeout applies to each byte, not to the whole answer. A client that has ended gives
        // end of file, so read() returns 0 and the command fails without waiting.
        if (::poll(&ready, 1, static_cast<int>(kAnswerTimeout.count())) <= 0 ||
            ::read(m_answers.get(), &c, 1) != 1) {
            throw Failure("the " + m_name + " did not answer \"" + command +
                          "\"; its log: " + fileTail(m_log));
        }
        answer += c;
    }
    if (answer != "ok\n") {
        throw Failure("the " + m_name + " answered \"" + command + "\" with " + answer);
    }
}

} // namespace e2e
