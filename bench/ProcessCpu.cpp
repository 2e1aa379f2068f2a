#include "ProcessCpu.h"

#include <filesystem>
#include <fstream>
#include <string>

std::int64_t cpuNanoseconds(pid_t pid) {
    std::error_code error;
    std::filesystem::directory_iterator tasks("/proc/" + std::to_string(pid) + "/task", error);
    if (error) {
        return -1;
    }
    std::int64_t total = 0;
    for (const auto& task : tasks) {
        // A thread that ended between the listing and the read simply adds nothing.
        std::ifstream schedstat(task.path() / "schedstat");
        std::int64_t running = 0;
        if (schedstat >> running) {
            total += running;
        }
    }
    return total;
}
