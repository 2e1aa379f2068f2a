// Learning what an X11 window manager does with a window placed partly past the screens'
// edges, against model managers: the trial's requests in turn, the window's place after each
// as the manager leaves it, and what the trial concludes.
#include "form/desktop/x11/OffScreenTrial.h"
#include "CaseName.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

using form::OffScreenPlaces;
using form::OffScreenTrial;
using Sender = OffScreenTrial::Sender;

namespace {

const QRect kScreen(0, 0, 1280, 1024);
const QRect kBefore(100, 350, 658, 65);
const QRect kWanted(-41, 350, 658, 65); // the ruler dragged past the left edge

QRect keptOnTheScreen(QRect geometry) {
    geometry.moveLeft(std::clamp(geometry.left(), 0, kScreen.width() - geometry.width()));
    geometry.moveTop(std::clamp(geometry.top(), 0, kScreen.height() - geometry.height()));
    return geometry;
}

// Where a manager leaves a window that stands at `now` after a request.
using Manager = std::function<QRect(const OffScreenTrial::Request& request, QRect now)>;

struct TrialCase {
    const char* name;
    Manager manager;
    OffScreenPlaces learned;
    std::vector<Sender> requests;
    QRect before = kBefore;
};

void PrintTo(const TrialCase& c, std::ostream* out) {
    *out << c.name;
}

const TrialCase kCases[] = {
    {.name = "AManagerThatHonoursTheProgramIsAskedOnce",
     .manager = [](const auto& request, QRect) { return request.geometry; },
     .learned = OffScreenPlaces::Honoured,
     .requests = {Sender::Program}},
    // As KWin does.
    {.name = "AManagerThatHonoursOnlyAPagerIsAskedAgainAsOne",
     .manager =
         [](const auto& request, QRect) {
             return request.sender == Sender::Pager ? request.geometry
                                                    : keptOnTheScreen(request.geometry);
         },
     .learned = OffScreenPlaces::HonouredAsPager,
     .requests = {Sender::Program, Sender::Program, Sender::Pager}},
    // As mutter does.
    {.name = "AManagerThatKeepsWindowsOnTheScreenRefuses",
     .manager = [](const auto& request, QRect) { return keptOnTheScreen(request.geometry); },
     .learned = OffScreenPlaces::Refused,
     .requests = {Sender::Program, Sender::Program, Sender::Pager}},
    // Its silence is its answer: the window never moves.
    {.name = "AManagerThatIgnoresThePlaceRefuses",
     .manager =
         [](const auto& request, QRect now) {
             return kScreen.contains(request.geometry) ? request.geometry : now;
         },
     .learned = OffScreenPlaces::Refused,
     .requests = {Sender::Program, Sender::Program, Sender::Pager}},
    // The window stood where the manager keeps it already: the refusal changes nothing.
    {.name = "AWindowAtTheEdgeAlreadyIsRefusedAllTheSame",
     .manager = [](const auto& request, QRect) { return keptOnTheScreen(request.geometry); },
     .learned = OffScreenPlaces::Refused,
     .requests = {Sender::Program, Sender::Program, Sender::Pager},
     .before = {0, 350, 658, 65}},
};

class OffScreenLearning : public testing::TestWithParam<TrialCase> {};

TEST_P(OffScreenLearning, TheManagersAnswersTellWhatItDoes) {
    const TrialCase& c = GetParam();
    OffScreenTrial trial(c.before, kWanted);
    QRect window = c.before;
    std::vector<Sender> sent;
    std::optional<OffScreenPlaces> learned;
    while (!learned) {
        ASSERT_LT(sent.size(), 5U) << "the trial never ends";
        const OffScreenTrial::Request request = trial.request();
        sent.push_back(request.sender);
        if (sent.size() == 2) {
            EXPECT_EQ(request.geometry, c.before) << "the window does not go back where it was";
        } else {
            EXPECT_EQ(request.geometry, kWanted);
        }
        window = c.manager(request, window);
        learned = trial.answered(window);
    }
    EXPECT_EQ(*learned, c.learned);
    EXPECT_EQ(sent, c.requests);
}

INSTANTIATE_TEST_SUITE_P(X11, OffScreenLearning, testing::ValuesIn(kCases), caseName<TrialCase>);

// The pager's request is answered only once the window leaves where it was put back: a change
// from the place the manager kept it at first would be the answer to the return.
TEST(OffScreenLearning, EachAnswerIsAChangeFromWhereTheLastRequestFoundTheWindow) {
    OffScreenTrial trial(kBefore, kWanted);
    EXPECT_EQ(trial.request().answeredOnceNot, kBefore);
    const QRect kept = keptOnTheScreen(kWanted);
    ASSERT_FALSE(trial.answered(kept));
    EXPECT_EQ(trial.request().answeredOnceNot, kept);
    ASSERT_FALSE(trial.answered(kBefore));
    EXPECT_EQ(trial.request().answeredOnceNot, kBefore);
}

} // namespace
