// Where a drag's pointer went when a compositor left motions out, from the raw steps of a
// relative device: recovered only where a whole-pixel step had no motion while the left
// button was held, and never past the screens.
#include "form/desktop/x11/RawTravel.h"
#include "CaseName.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <variant>
#include <vector>

namespace {

using form::RawTravel;

const std::vector<QRect> kOneScreen{{0, 0, 1600, 1200}};
// Side by side, the right one less tall.
const std::vector<QRect> kTallAndShort{{0, 0, 1280, 1024}, {1280, 0, 1024, 768}};

struct Motion {
    QPoint at;
    bool leftHeld = true;
};
struct Step {
    QPointF delta;
};
using Event = std::variant<Motion, Step>;

struct SettleCase {
    const char* name;
    std::vector<Event> events;
    std::optional<QPoint> expected;
    std::vector<QRect> screens = kOneScreen;
};

void PrintTo(const SettleCase& c, std::ostream* out) {
    *out << c.name;
}

const SettleCase kSettles[] = {
    {"AStepWithItsMotionNeedsNothing",
     {Motion{{100, 100}}, Step{{3, 2}}, Motion{{103, 102}}},
     std::nullopt},
    {"AStepLeftOutIsRecovered", {Motion{{100, 100}}, Step{{3, 2}}}, QPoint(103, 102)},
    {"StepsLeftOutAddUp",
     {Motion{{100, 100}}, Step{{3, 2}}, Step{{3, 2}}, Step{{-1, 4}}},
     QPoint(105, 108)},
    {"OnlyStepsAfterTheLastMotionCount",
     {Motion{{100, 100}}, Step{{3, 2}}, Step{{3, 2}}, Motion{{106, 104}}, Step{{1, 1}}},
     QPoint(107, 105)},
    // A fractional step without a motion moved the pointer within its pixel.
    {"AFractionalStepCountsForNothing", {Motion{{100, 100}}, Step{{0.4, 0}}}, std::nullopt},
    {"AFractionalStepSpoilsWholeOnes",
     {Motion{{100, 100}}, Step{{3, 2}}, Step{{0.5, 0.25}}},
     std::nullopt},
    {"NoButtonHeldNothingMoves", {Motion{{100, 100}, false}, Step{{3, 2}}}, std::nullopt},
    {"NoStepNothingToDo", {Motion{{100, 100}}}, std::nullopt},
    {"NoTravelNothingToDo", {Motion{{100, 100}}, Step{{2, 0}}, Step{{-2, 0}}}, std::nullopt},
    // The screen's edge stops the pointer; the raw step does not know.
    {"TheScreensEdgeStopsIt", {Motion{{1598, 10}}, Step{{5, -20}}}, QPoint(1599, 0)},
    {"TheCornerNoMonitorShowsIsNotReached",
     {Motion{{1500, 700}}, Step{{0, 100}}},
     QPoint(1500, 767),
     kTallAndShort},
    {"AcrossToTheOtherMonitor",
     {Motion{{1270, 500}}, Step{{20, 0}}},
     QPoint(1290, 500),
     kTallAndShort},
};

class Settling : public testing::TestWithParam<SettleCase> {};

TEST_P(Settling, RecoversWhereTheStepsLeftOutWent) {
    const SettleCase& c = GetParam();
    RawTravel travel;
    for (const Event& event : c.events) {
        if (const auto* motion = std::get_if<Motion>(&event)) {
            travel.motion(motion->at, motion->leftHeld);
        } else {
            travel.step(std::get<Step>(event).delta);
        }
    }
    EXPECT_EQ(travel.settle(c.screens), c.expected);
    EXPECT_FALSE(travel.hasUnsentSteps()) << "settling takes every step";
    EXPECT_EQ(travel.settle(c.screens), std::nullopt) << "a second settle found more";
}

INSTANTIATE_TEST_SUITE_P(RawTravel, Settling, testing::ValuesIn(kSettles), caseName<SettleCase>);

TEST(RawTravel, AReleaseHappensWhereTheRecoveredStepsBroughtThePointer) {
    RawTravel travel;
    travel.motion({100, 100}, true);
    travel.step({3, 2});
    ASSERT_EQ(travel.settle(kOneScreen), QPoint(103, 102));
    // The release carries the place of the last motion sent.
    EXPECT_EQ(travel.releasedAt({100, 100}), QPoint(103, 102));
    travel.released();
    EXPECT_EQ(travel.releasedAt({100, 100}), QPoint(100, 100)) << "after the drag";
}

TEST(RawTravel, AMotionAfterARecoveryIsTheTruth) {
    RawTravel travel;
    travel.motion({100, 100}, true);
    travel.step({3, 2});
    ASSERT_TRUE(travel.settle(kOneScreen));
    travel.motion({110, 90}, true);
    EXPECT_EQ(travel.releasedAt({110, 90}), QPoint(110, 90));
    travel.step({1, 1});
    EXPECT_EQ(travel.settle(kOneScreen), QPoint(111, 91)) << "counted from the motion";
}

TEST(RawTravel, NothingIsRecoveredAfterTheRelease) {
    RawTravel travel;
    travel.motion({100, 100}, true);
    travel.released();
    travel.step({3, 2});
    EXPECT_EQ(travel.settle(kOneScreen), std::nullopt);
}

} // namespace
