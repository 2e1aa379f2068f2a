#pragma once

#include <chrono>
#include <thread>

namespace e2e {

using namespace std::chrono_literals;

// How often every wait looks again: short enough that a test never waits noticeably longer
// than the program takes, long enough not to load the machine.
inline constexpr std::chrono::milliseconds kPollInterval = 20ms;

// Generous bounds for things that take well under a second on an idle machine; two
// sessions in parallel on two cores can be several times slower.
inline constexpr std::chrono::milliseconds kStartTimeout = 10s;

// How long a short tool run against a session may take.
inline constexpr std::chrono::milliseconds kToolTimeout = 10s;

// Polls `condition` until it holds or `timeout` has passed; it is always asked once more at
// the deadline so that a slow last poll cannot turn a success into a failure.
template <typename Condition>
bool waitUntil(std::chrono::milliseconds timeout, Condition&& condition) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return condition();
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

} // namespace e2e
