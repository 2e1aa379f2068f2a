#pragma once

#include <gtest/gtest.h>
#include <string>

// Names a parameterised test's case after its row's `name`.
template <class Case> std::string caseName(const ::testing::TestParamInfo<Case>& row) {
    return row.param.name;
}
