// Where a window stands so that what matters on it can be seen and clicked: after a turn (its
// turn and close buttons), at start (the whole window) and when a ruler opens a dialog.
#include "CaseName.h"
#include "form/placement/ReachGeometry.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

// The rulers' turn and close buttons, in window coordinates.
const std::vector<QRect> kHorizontalButtons{{254, 40, 16, 23}, {373, 40, 18, 23}};
const std::vector<QRect> kVerticalButtons{{43, 256, 23, 16}, {43, 312, 23, 18}};
constexpr QSize kHorizontal(658, 65);
constexpr QSize kVertical(67, 471);

const std::vector<QRect> kOneScreen{{0, 0, 1280, 1024}};
// Side by side, the right one less tall: the box around them holds 1280..2303 x 768..1023,
// which neither shows.
const std::vector<QRect> kTallAndShort{{0, 0, 1280, 1024}, {1280, 0, 1024, 768}};
// Two equal monitors side by side.
const std::vector<QRect> kSideBySide{{0, 0, 1600, 1200}, {1600, 0, 1600, 1200}};

struct TurnCase {
    const char* name;
    QRect window;                // where the corner rule puts the new ruler
    std::vector<QRect> buttons;  // its turn and close buttons
    std::vector<QRect> monitors; // the first is the old ruler's, unless `home` says otherwise
    QPoint expected;
    QRect home = {};        // empty: the first monitor
    bool closeShows = true; // false where the screen is too narrow for both buttons
};

void PrintTo(const TurnCase& c, std::ostream* out) {
    *out << c.name;
}

const TurnCase kTurns[] = {
    {"InReachKeepsTheCorner", {{100, 200}, kVertical}, kVerticalButtons, kOneScreen, {100, 200}},
    // Only the buttons count: the rest of the ruler may hang past any edge.
    {"FarEndPastTheBottomKeepsTheCorner",
     {{600, 540}, kVertical},
     kVerticalButtons,
     kOneScreen,
     {600, 540}},
    {"HorizontalPastTheRightEdgeKeepsTheCorner",
     {{800, 350}, kHorizontal},
     kHorizontalButtons,
     kOneScreen,
     {800, 350}},
    // A horizontal ruler dragged to -200,350 turns into a vertical one wholly off the screen.
    {"OffTheLeftEdgeComesInUntilTheButtonsShow",
     {{-200, 350}, kVertical},
     kVerticalButtons,
     kOneScreen,
     {-43, 350}},
    {"OffTheTopEdgeComesDown",
     {{439, -150}, kHorizontal},
     kHorizontalButtons,
     kOneScreen,
     {439, -40}},
    // 7 px of the turn button showing is not enough to click it safely.
    {"AButtonPartlyOnTheScreenCountsAsOff",
     {{-262, 350}, kHorizontal},
     kHorizontalButtons,
     kOneScreen,
     {-254, 350}},
    {"CloseButtonPastTheRightEdge",
     {{1000, 350}, kHorizontal},
     kHorizontalButtons,
     kOneScreen,
     {889, 350}},
    {"ButtonsBelowTheBottomGoUpJustEnough",
     {{439, 700}, kVertical},
     kVerticalButtons,
     kOneScreen,
     {439, 694}},
    {"OffTwoEdgesAtOnce", {{-500, -400}, kVertical}, kVerticalButtons, kOneScreen, {-43, -256}},
    // Both buttons lie in the box around the monitors, but below the short one.
    {"BelowTheShortMonitorCountsAsOff",
     {{1500, 720}, kHorizontal},
     kHorizontalButtons,
     kTallAndShort,
     {1500, 705},
     {1280, 0, 1024, 768}},
    {"StraddlingTwoMonitorsKeepsTheCorner",
     {{1000, 500}, kHorizontal},
     kHorizontalButtons,
     kTallAndShort,
     {1000, 500}},
    // Off every screen, it goes onto the nearest monitor, not back across the old ruler's.
    {"OffEveryScreenTakesTheNearestMonitor",
     {{2400, 100}, kVertical},
     kVerticalButtons,
     kTallAndShort,
     {2238, 100},
     {0, 0, 1280, 1024}},
    // A horizontal ruler at 1300,1000, mostly on the right monitor, turned: the buttons hang
    // below the left one, and going up is shorter than going over to the right one.
    {"StraddlingGoesUpRatherThanOntoTheOldRulersMonitor",
     {{1300, 1000}, kVertical},
     kVerticalButtons,
     kSideBySide,
     {1300, 870},
     kSideBySide[1]},
    // The turn button below the left monitor, the close button below the right one: both go
    // onto the right one, the nearer, whichever the old ruler was on.
    {"ButtonsSplitBelowTwoMonitorsGoOntoTheNearer",
     {{1300, 1180}, kHorizontal},
     kHorizontalButtons,
     kSideBySide,
     {1346, 1137},
     kSideBySide[0]},
    // Where they fit on one monitor only, they go there, though the narrow one lies nearer.
    {"OntoTheOnlyMonitorTheyFitOn",
     {{-100, 100}, kHorizontal},
     kHorizontalButtons,
     {{-400, 0, 100, 600}, {1000, 0, 1600, 1200}},
     {746, 100},
     {-400, 0, 100, 600}},
    {"AScreenNarrowerThanTheButtonsShowsTheTurnButton",
     {{500, 100}, kHorizontal},
     kHorizontalButtons,
     {{0, 0, 100, 600}},
     {-254, 100},
     {},
     false},
};

class ReachAfterATurn : public testing::TestWithParam<TurnCase> {};

TEST_P(ReachAfterATurn, ButtonsOnAScreenMovedAsLittleAsPossible) {
    const TurnCase& c = GetParam();
    const QRect home = c.home.isEmpty() ? c.monitors.front() : c.home;
    const QPoint place = form::reachablePlace(c.window, c.buttons, c.monitors, home);
    EXPECT_EQ(place, c.expected);
    const QRect turn = c.buttons[0].translated(place);
    const QRect close = c.buttons[1].translated(place);
    EXPECT_TRUE(form::onScreens(turn, c.monitors))
        << "the turn button at " << turn.x() << ',' << turn.y() << " is off the screens";
    EXPECT_EQ(form::onScreens(close, c.monitors), c.closeShows)
        << "the close button at " << close.x() << ',' << close.y();
}

INSTANTIATE_TEST_SUITE_P(Reach, ReachAfterATurn, testing::ValuesIn(kTurns), caseName<TurnCase>);

struct StartCase {
    const char* name;
    std::vector<QRect> monitors;
    QPoint expected;
};

void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

const QRect kDescribed({439, 350}, kHorizontal);

const StartCase kStarts[] = {
    {"FitsKeepsItsPlace", kOneScreen, {439, 350}},
    {"FitsExactly", {{0, 0, 1097, 415}}, {439, 350}},
    {"NarrowScreenMovesLeftUntilTheFarEndShows", {{0, 0, 800, 600}}, {142, 350}},
    {"LowScreenMovesUp", {{0, 0, 800, 400}}, {142, 335}},
    {"ShorterThanTheRulerStartsAtTheLeftEdge", {{0, 0, 640, 480}}, {0, 350}},
    {"AcrossTwoMonitorsKeepsItsPlace", {{0, 0, 800, 600}, {800, 0, 800, 600}}, {439, 350}},
    {"OnAMonitorThatDoesNotStartAtZero", {{-800, 0, 800, 600}, {0, 200, 700, 500}}, {42, 350}},
    // The place lies in the box around the monitors but on neither: the nearer one takes it.
    {"BetweenMonitorsOfDifferentHeights", {{0, 0, 1280, 300}, {1280, 0, 1280, 1024}}, {439, 235}},
    {"NoMonitorsKeepsItsPlace", {}, {439, 350}},
};

class StartingPlace : public testing::TestWithParam<StartCase> {};

TEST_P(StartingPlace, TheWholeWindowOnTheScreenWhereItFits) {
    const StartCase& c = GetParam();
    EXPECT_EQ(form::startingPlace(kDescribed, c.monitors), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Reach, StartingPlace, testing::ValuesIn(kStarts), caseName<StartCase>);

struct DialogCase {
    const char* name;
    QRect described;
    std::vector<QRect> monitors;
    QRect opener; // the monitor of the ruler that opens the dialog
    QPoint expected;
};

void PrintTo(const DialogCase& c, std::ostream* out) {
    *out << c.name;
}

const QRect kAbout({454, 493}, QSize(636, 205));
// Uneven, as 1280x420 beside 1600x1200: the about window's place lies below the left one.
const std::vector<QRect> kLowAndHigh{{0, 0, 1280, 420}, {1280, 0, 1600, 1200}};

const DialogCase kDialogs[] = {
    {"OnAMonitorKeepsItsPlace", kAbout, kTallAndShort, kTallAndShort[1], {454, 493}},
    // Partly shown is shown: the window manager or the user takes it from there.
    {"PartlyOnAMonitorKeepsItsPlace", kAbout, {{0, 0, 800, 600}}, {0, 0, 800, 600}, {454, 493}},
    {"InTheGapGoesOntoTheOpenersMonitorAbove", kAbout, kLowAndHigh, kLowAndHigh[0], {454, 215}},
    // The opener's monitor, though the other one lies nearer.
    {"InTheGapGoesOntoTheOpenersMonitorBeside", kAbout, kLowAndHigh, kLowAndHigh[1], {1280, 493}},
    {"PastEveryMonitor", {{3000, 1300}, QSize(282, 67)}, kLowAndHigh, kLowAndHigh[1], {2598, 1133}},
    {"LargerThanTheOpenersMonitorAtItsCorner",
     kAbout,
     {{0, 0, 1280, 420}, {1280, 0, 600, 180}},
     {1280, 0, 600, 180},
     {1280, 0}},
};

class DialogPlace : public testing::TestWithParam<DialogCase> {};

TEST_P(DialogPlace, OnTheOpenersMonitorWhereItsPlaceShowsOnNone) {
    const DialogCase& c = GetParam();
    EXPECT_EQ(form::dialogPlace(c.described, c.monitors, c.opener), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Reach, DialogPlace, testing::ValuesIn(kDialogs), caseName<DialogCase>);

struct MonitorCase {
    const char* name;
    QRect area;
    QRect expected;
};

void PrintTo(const MonitorCase& c, std::ostream* out) {
    *out << c.name;
}

const MonitorCase kMonitors[] = {
    {"WhollyOnOne", {100, 100, 67, 471}, kTallAndShort[0]},
    {"MostlyOnTheSecond", {1250, 100, 67, 471}, kTallAndShort[1]},
    {"OnNoneTakesTheNearest", {2400, 900, 67, 471}, kTallAndShort[1]},
    {"BelowTheShortOneTakesTheTallOne", {1290, 1100, 658, 65}, kTallAndShort[0]},
};

class MonitorOf : public testing::TestWithParam<MonitorCase> {};

TEST_P(MonitorOf, TheOneShowingMostOrTheNearest) {
    EXPECT_EQ(form::monitorOf(GetParam().area, kTallAndShort), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Reach, MonitorOf, testing::ValuesIn(kMonitors), caseName<MonitorCase>);

} // namespace
