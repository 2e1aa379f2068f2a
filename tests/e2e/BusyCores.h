#pragma once

#include <sys/types.h>
#include <vector>

namespace e2e {

// Keeps every processor core the test may use busy while it lives, as other programs on a
// user's machine do: one busy loop a core, at normal priority, in processes of the test's own
// that it ends when it goes.
class BusyCores {
public:
    BusyCores();
    ~BusyCores();
    BusyCores(const BusyCores&) = delete;
    BusyCores& operator=(const BusyCores&) = delete;

    int loops() const { return static_cast<int>(m_loops.size()); }

private:
    void stop();

    std::vector<pid_t> m_loops;
};

} // namespace e2e
