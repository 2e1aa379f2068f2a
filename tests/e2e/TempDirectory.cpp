/*
 * Ties a uniquely named directory under the system's temporary path to an object's lifetime, from
 * constructor to destructor.
 */
#include "TempDirectory.h"

#include "Process.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace e2e {

TempDirectory::TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zumeko-e2e-XXXXXX").string();
    // mkdtemp creates the directory with mode 700.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw Failure("cannot create a temporary directory: " + std::string(std::strerror(errno)));
    }
    // mkdtemp has overwritten the six X's in place, so this is the real name.
    m_path = pattern;
}

TempDirectory::~TempDirectory() {
    // Selects the overload that reports errors here instead of throwing out of a destructor; a
    // failed removal leaves files behind silently.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace e2e
