// The rulers' shared opacity under the mouse wheel.
#include "ruler/Opacity.h"
#include "CaseName.h"
#include "MouseDriver.h"
#include "WindowSet.h"

#include <gtest/gtest.h>

namespace {

// `deltas` and `afterEach` need the same length: the test walks the deltas and reads the expected
// value at the same index.
struct WheelCase {
    const char* name;
    int start;
    bool overVertical;
    std::vector<int> deltas;    // wheel deltas as the window receives them
    std::vector<int> afterEach; // the rulers' value after each delta
};

// A step of 10 is due for every full 120 of wheel travel, and a remainder carries over: with
// deltas of 40, the third brings 200 to 210. One delta may hold several steps: 240 gives two, -360
// three. Going down stops at the last value from which a step is allowed, so 255 ends at 55 but
// 200 ends at 60.
const WheelCase kWheel[] = {
    {"UpFromTheStartStopsAt255",
     200,
     false,
     {120, 120, 120, 120, 120, 120, 120},
     {210, 220, 230, 240, 250, 255, 255}},
    {"DownFrom255StopsAt55", 255, false, std::vector<int>(21, -120), {245, 235, 225, 215, 205, 195,
                                                                      185, 175, 165, 155, 145, 135,
                                                                      125, 115, 105, 95,  85,  75,
                                                                      65,  55,  55}},
    {"DownFromTheStartStopsAt60",
     200,
     false,
     std::vector<int>(15, -120),
     {190, 180, 170, 160, 150, 140, 130, 120, 110, 100, 90, 80, 70, 60, 60}},
    {"From61DownOnceTo51", 61, false, {-120, -120}, {51, 51}},
    {"From20DownNothingUpTo30", 20, false, {-120, 120}, {20, 30}},
    {"OverTheVerticalRuler", 200, true, {120, -120, -120}, {210, 200, 190}},
    {"HalfNotchesAddUp", 200, false, {60, 60}, {200, 210}},
    {"ManyNotchesAtOnce", 200, false, {240, -360}, {220, 190}},
    {"FineWheelStepsEvery120",
     200,
     false,
     {40, 40, 40, 40, 40, 40},
     {200, 200, 210, 210, 210, 220}},
    {"DirectionChangeCancels", 200, false, {60, -60, 60}, {200, 200, 200}},
};

class Wheel : public ::testing::TestWithParam<WheelCase> {};

TEST_P(Wheel, StepsBothRulersTogether) {
    const WheelCase& c = GetParam();
    WindowSet windows;
    windows.start();
    // Both forms get the same start value, because the wheel is turned over only one of them and
    // the other has to follow.
    Form1->setAlphaBlendValue(static_cast<std::uint8_t>(c.start));
    Form2->setAlphaBlendValue(static_cast<std::uint8_t>(c.start));
    if (c.overVertical) {
        Form1->Image12Click(Form1);
    }
    // Both branches need a common type, so the cast names the base class.
    form::Form& form = c.overVertical ? static_cast<form::Form&>(*Form2) : *Form1;
    for (size_t i = 0; i < c.deltas.size(); ++i) {
        mouse::wheel(form, {100, 20}, c.deltas[i]);
        // Checked after each delta, so a step that comes too early or too late shows up even if
        // the final value is right.
        EXPECT_EQ(Form1->alphaBlendValue(), c.afterEach[i]) << "after delta #" << i;
        EXPECT_EQ(Form2->alphaBlendValue(), Form1->alphaBlendValue());
    }
    // Qt's window opacity runs from 0 to 1, so 51 corresponds to 0.2.
    EXPECT_DOUBLE_EQ(Form1->window()->windowOpacity(), Form1->alphaBlendValue() / 255.0);
}

INSTANTIATE_TEST_SUITE_P(Opacity, Wheel, ::testing::ValuesIn(kWheel), caseName<WheelCase>);

TEST(OpacitySteps, NeverLeaveTheirRangeFromAnyValue) {
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and never end the
    // loop.
    for (int v = 0; v <= 255; ++v) {
        const auto value = static_cast<std::uint8_t>(v);
        const int up = opacity::stepUp(value);
        const int down = opacity::stepDown(value);
        // Up is capped: 244 gives 254, while 245 and 250 both give 255. Down is refused rather
        // than capped: 61 gives 51, but 60 stays 60.
        EXPECT_EQ(up, v >= 245 ? 255 : v + 10) << v;
        EXPECT_EQ(down, v >= 61 ? v - 10 : v) << v;
    }
}

} // namespace
