/*
 * Closes a held descriptor once and gives each end of a new pipe its own owner.
 */
#include "Fd.h"

#include "Process.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace e2e {

void Fd::reset() {
    if (m_fd >= 0) {
        ::close(m_fd);
        // With -1, a later reset, as from the destructor, does nothing.
        m_fd = -1;
    }
}

Pipe makePipe() {
    std::array<int, 2> fds{};
    if (::pipe2(fds.data(), O_CLOEXEC) != 0) {
        throw Failure(std::string("pipe2 failed: ") + std::strerror(errno));
    }
    // pipe2 stores the read end first.
    return {Fd(fds[0]), Fd(fds[1])};
}

} // namespace e2e
