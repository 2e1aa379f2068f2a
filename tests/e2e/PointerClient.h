#pragma once

#include "Environment.h"
#include "Fd.h"
#include "Process.h"

#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

// One of the pointer clients of tests/e2e/wayland, started in a session: it reads a command a
// line ("move X Y", "press N", "release N", "wheel N") and answers "ok" on its descriptor 3
// once the compositor has handled it.
class PointerClient {
public:
    // Starts `argv` with `environment`, its output going to `log`. The process joins
    // `processes`, the session's, which ends it with the others.
    PointerClient(std::string name, std::vector<std::string> argv, const Environment& environment,
                  std::filesystem::path log, ProcessStack& processes);

    // Sends one command and returns once the client answered it; throws Failure otherwise.
    void command(const std::string& line);
    // Ends the client's input, so that it ends.
    void close() { m_commands.reset(); }

private:
    std::string m_name; // as failure messages call it
    std::filesystem::path m_log;
    Process* m_process = nullptr;
    Fd m_commands;
    Fd m_answers;
};

} // namespace e2e
