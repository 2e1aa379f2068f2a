#pragma once

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <exception>
#include <optional>
#include <string>

namespace e2e {

// Runs `body`, a case that shows a known fault of the program on one desktop, keeping the
// fault visible until it is mended. Where `fault` names one, a failure of `body` (a failed
// check or a thrown harness failure) is taken as that fault showing: the case is reported as
// skipped with the fault and the first failure seen, so every run lists it; where `body`
// then shows no failure, the case fails: the fault is gone and its expectation must go.
// Without a fault `body` runs as it would alone.
template <class Body> void withKnownFault(const std::optional<std::string>& fault, Body body) {
    if (!fault) {
        body();
        return;
    }
    testing::TestPartResultArray failures;
    std::string seen;
    {
        const testing::ScopedFakeTestPartResultReporter intercept(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        try {
            body();
        } catch (const std::exception& failure) {
            seen = failure.what();
        }
    }
    for (int index = 0; seen.empty() && index < failures.size(); ++index) {
        if (failures.GetTestPartResult(index).failed()) {
            seen = failures.GetTestPartResult(index).message();
        }
    }
    if (seen.empty()) {
        ADD_FAILURE() << "the known fault did not show (" << *fault
                      << "): it is mended, so its expectation must go";
        return;
    }
    GTEST_SKIP() << "expected failure, a known fault: " << *fault << "; seen: " << seen;
}

} // namespace e2e
