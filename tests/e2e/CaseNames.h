#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace e2e {

// GoogleTest shows a row of a table of cases by its `name` rather than dumping its bytes,
// where the test file brings this in with `using e2e::PrintTo;` in the namespace of its rows.
template <typename Case>
    requires requires(const Case& row) { std::string(row.name); }
void PrintTo(const Case& row, std::ostream* out) {
    *out << row.name;
}

// Names each instance of a parameterised test after its row's `name`.
template <typename Case> std::string caseName(const testing::TestParamInfo<Case>& instance) {
    return instance.param.name;
}

} // namespace e2e
