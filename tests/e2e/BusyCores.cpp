/*
 * Forks one spinning child per core and records each pid in m_loops, from which stop() kills and
 * reaps them.
 */
#include "BusyCores.h"

#include <algorithm>
#include <csignal>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace e2e {

BusyCores::BusyCores() {
    // hardware_concurrency() may return 0 when the count is unknown; one loop still starts then.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < cores; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            // Only a loop runs here: nothing the parent's threads may hold is touched.
            volatile unsigned long spins = 0;
            for (;;) {
                spins = spins + 1;
            }
        }
        if (pid < 0) {
            // A constructor that throws gets no destructor call, so the loops already started must
            // be ended here.
            stop();
            throw std::runtime_error("could not start a busy loop");
        }
        m_loops.push_back(pid);
    }
}

BusyCores::~BusyCores() {
    stop();
}

void BusyCores::stop() {
    for (const pid_t pid : m_loops) {
        kill(pid, SIGKILL);
    }
    for (const pid_t pid : m_loops) {
        waitpid(pid, nullptr, 0);
    }
    m_loops.clear();
}

} // namespace e2e
