#include "BusyCores.h"

#include <algorithm>
#include <csignal>
#include <sched.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace e2e {
namespace {

// The cores this test may run on, which are those its program runs on too: a run pinned to
// two cores (taskset) has two to keep busy, not every core of the machine.
unsigned usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) {
        return static_cast<unsigned>(CPU_COUNT(&set));
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace

BusyCores::BusyCores() {
    const unsigned cores = usableCores();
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
