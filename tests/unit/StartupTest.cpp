// How the program reaches the desktop, decided from the environment alone.
#include "form/Startup.h"
#include "CaseName.h"

#include <gtest/gtest.h>

namespace {

struct PlanCase {
    const char* name;
    form::DisplayEnvironment environment;
    std::optional<QString> platform;
    bool fails;
};

const std::optional<QString> kUnset;
const QString kEmpty;
const QString kX11 = QStringLiteral(":0");
const QString kWayland = QStringLiteral("wayland-0");

const PlanCase kPlans[] = {
    {"X11SessionLeavesQtToChoose", {kUnset, kX11, kUnset}, kUnset, false},
    {"WaylandWithXWaylandRunsOnX11", {kUnset, kX11, kWayland}, QStringLiteral("xcb"), false},
    {"PureWaylandLeavesQtToChoose", {kUnset, kUnset, kWayland}, kUnset, false},
    {"UsersPlatformAlwaysWins", {QStringLiteral("wayland"), kX11, kWayland}, kUnset, false},
    {"UsersOffscreenNeedsNoDisplay", {QStringLiteral("offscreen"), kUnset, kUnset}, kUnset, false},
    {"NoDisplayAtAllFails", {kUnset, kUnset, kUnset}, kUnset, true},
    {"EmptyVariablesCountAsUnset", {kEmpty, kEmpty, kEmpty}, kUnset, true},
    {"EmptyWaylandWithX11IsPlainX11", {kUnset, kX11, kEmpty}, kUnset, false},
    {"DesktopsWithoutTheseVariablesStart", {kUnset, kUnset, kUnset, false}, kUnset, false},
};

class StartupPlan : public ::testing::TestWithParam<PlanCase> {};

TEST_P(StartupPlan, ChoosesThePlatformOrSaysWhyNot) {
    const PlanCase& c = GetParam();
    const form::StartupPlan plan = form::planStartup(c.environment);
    EXPECT_EQ(plan.platform, c.platform);
    EXPECT_EQ(plan.failure.has_value(), c.fails);
    if (plan.failure) {
        EXPECT_FALSE(plan.failure->contains(QLatin1Char('\n'))) << "more than one line";
        EXPECT_TRUE(plan.failure->contains(QStringLiteral("DISPLAY")));
    }
}

INSTANTIATE_TEST_SUITE_P(Startup, StartupPlan, ::testing::ValuesIn(kPlans), caseName<PlanCase>);

} // namespace
