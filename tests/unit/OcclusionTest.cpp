// What each control of a window shows of a rectangle to paint, topmost first, and where the
// window's own colour shows: the pieces the opaque controls above leave, never more than two
// pieces a control.
#include "form/core/Occlusion.h"
#include "CaseName.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

using form::Layer;
using form::ShownPiece;

namespace {

constexpr int kMostPieces = 2;
const QRect kPaint(0, 0, 100, 50);
const QRect kNothing;

struct OcclusionCase {
    const char* name;
    std::vector<Layer> topFirst;
    std::vector<ShownPiece> pieces;
    std::vector<QRect> uncovered;
    QRect rect = kPaint;
};

void PrintTo(const OcclusionCase& c, std::ostream* out) {
    *out << c.name;
}

const OcclusionCase kCases[] = {
    {.name = "NoControlsLeaveTheWholeRectToTheWindowsColour",
     .topFirst = {},
     .pieces = {},
     .uncovered = {kPaint}},
    {.name = "AnOpaqueControlOverTheWholeRectLeavesNothingUncovered",
     .topFirst = {{.shown = kPaint, .opaque = kPaint}},
     .pieces = {{0, kPaint}},
     .uncovered = {}},
    // A picture with a see-through colour paints over the window's colour.
    {.name = "ASeeThroughControlStillHasTheWindowsColourUnderIt",
     .topFirst = {{.shown = kPaint, .opaque = kNothing}},
     .pieces = {{0, kPaint}},
     .uncovered = {kPaint}},
    {.name = "OnlyThePartInsideTheRectIsPainted",
     .topFirst = {{.shown = {80, 40, 50, 50}, .opaque = {80, 40, 50, 50}}},
     .pieces = {{0, {80, 40, 20, 10}}},
     .uncovered = {{0, 0, 100, 40}, {0, 40, 80, 10}}},
    {.name = "AControlOutsideTheRectHasNoPiece",
     .topFirst = {{.shown = {200, 0, 10, 10}, .opaque = {200, 0, 10, 10}}},
     .pieces = {},
     .uncovered = {kPaint}},
    // A hidden control neither paints nor hides what lies below it.
    {.name = "AHiddenControlIsLeftOutAndHidesNothing",
     .topFirst = {{.shown = kNothing, .opaque = kPaint}, {.shown = kPaint, .opaque = kPaint}},
     .pieces = {{1, kPaint}},
     .uncovered = {}},
    // The readout's box over the scale: the scale shows left and right of it.
    {.name = "ABoxAcrossTheControlBelowLeavesItTwoPieces",
     .topFirst = {{.shown = {40, 0, 20, 50}, .opaque = {40, 0, 20, 50}},
                  {.shown = kPaint, .opaque = kPaint}},
     .pieces = {{0, {40, 0, 20, 50}}, {1, {0, 0, 40, 50}}, {1, {60, 0, 40, 50}}},
     .uncovered = {}},
    // A hole in the middle would make four pieces: one, the whole control, costs less.
    {.name = "MoreThanTwoPiecesBecomeTheirBoundingRectangle",
     .topFirst = {{.shown = {40, 20, 20, 10}, .opaque = {40, 20, 20, 10}},
                  {.shown = kPaint, .opaque = kPaint}},
     .pieces = {{0, {40, 20, 20, 10}}, {1, kPaint}},
     .uncovered = {}},
    {.name = "AControlWhollyHiddenByOneAboveHasNoPiece",
     .topFirst = {{.shown = kPaint, .opaque = kPaint}, {.shown = {10, 10, 20, 20}, .opaque = {}}},
     .pieces = {{0, kPaint}},
     .uncovered = {}},
    // Only the opaque part hides: a label's box may be smaller than its rectangle.
    {.name = "TheSeeThroughRimOfAControlHidesNothingBelow",
     .topFirst = {{.shown = {0, 0, 60, 50}, .opaque = {0, 0, 40, 50}},
                  {.shown = kPaint, .opaque = kPaint}},
     .pieces = {{0, {0, 0, 60, 50}}, {1, {40, 0, 60, 50}}},
     .uncovered = {}},
    // What the paint leaves out is never painted, also of the covering control.
    {.name = "ARectSmallerThanTheWindowCutsEveryPiece",
     .topFirst = {{.shown = {40, 0, 20, 50}, .opaque = {40, 0, 20, 50}},
                  {.shown = kPaint, .opaque = kPaint}},
     .pieces = {{0, {50, 0, 10, 50}}, {1, {60, 0, 40, 50}}},
     .uncovered = {},
     .rect = {50, 0, 50, 50}},
};

class Occlusion : public testing::TestWithParam<OcclusionCase> {};

TEST_P(Occlusion, EachControlShowsWhatTheOpaqueOnesAboveLeave) {
    const OcclusionCase& c = GetParam();
    std::vector<ShownPiece> pieces{{7, {1, 1, 1, 1}}}; // left from an earlier paint
    const QRegion uncovered = form::occlude(c.topFirst, c.rect, kMostPieces, pieces);
    ASSERT_EQ(pieces.size(), c.pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i], c.pieces[i])
            << "piece " << i << ": control " << pieces[i].layer << " at " << pieces[i].piece.x()
            << ',' << pieces[i].piece.y() << ' ' << pieces[i].piece.width() << 'x'
            << pieces[i].piece.height();
    }
    QRegion expected;
    for (const QRect& rect : c.uncovered) {
        expected += rect;
    }
    EXPECT_EQ(uncovered, expected);
    // Every pixel of the rect is painted, by a control or in the window's colour, and nothing
    // outside it.
    QRegion left = QRegion(c.rect) - uncovered;
    for (const ShownPiece& shown : pieces) {
        EXPECT_TRUE(c.rect.contains(shown.piece)) << "a piece reaches past the rect";
        left -= shown.piece;
    }
    EXPECT_TRUE(left.isEmpty()) << "pixels left unpainted around " << left.boundingRect().x() << ','
                                << left.boundingRect().y();
}

INSTANTIATE_TEST_SUITE_P(Paint, Occlusion, testing::ValuesIn(kCases), caseName<OcclusionCase>);

} // namespace
