// The pointer, the readouts and the marks, driven with the mouse as a user drives them.
#include "CaseName.h"
#include "MouseDriver.h"
#include "WindowSet.h"
#include "form/paint/DigitPatterns.h"

#include <QPainter>
#include <gtest/gtest.h>

using form::MouseButton;

namespace {

constexpr QRgb kMark = 0xfff4f4f4;
constexpr QRgb kWhite = 0xffffffff;

void chooseUnit(const char* unit) {
    const units::Unit chosen = qstrcmp(unit, "cm") == 0     ? units::Unit::Centimetres
                               : qstrcmp(unit, "inch") == 0 ? units::Unit::Inches
                                                            : units::Unit::Pixels;
    clickUnit(false, chosen);
}

struct HorizontalCase {
    const char* name;
    const char* unit;
    std::vector<int> moves; // window x of each move over the strip (y 20)
    int pointer;
    const char* text;
    int readoutLeft; // -1: to the right of the pointer, 10 px from its left edge
};

const HorizontalCase kHorizontal[] = {
    {"HairlineUnderTheMouse", "px", {105}, 100, "95 px", -1},
    {"ZeroTick", "px", {10}, 5, "0 px", -1},
    {"ZeroTickInCentimetres", "cm", {10}, 5, "0,00 cm", -1},
    {"CentimetresCzech", "cm", {105}, 100, "2,51 cm", -1},
    {"InchesCzech", "inch", {105}, 100, "0,99 inch", -1},
    {"CarryToTen", "cm", {388}, 383, "10,00 cm", -1},
    {"LeftOfTheZeroTheFirstMoveKeepsTheStartPlace", "px", {5}, 8, "3 px", -1},
    {"LeftOfTheZeroThePointerStays", "px", {200, 9}, 195, "190 px", -1},
    {"EveryColumnLeftOfTheZeroKeepsIt", "inch", {46, 0}, 41, "0,37 inch", -1},
};

class HorizontalReadout : public ::testing::TestWithParam<HorizontalCase> {};

TEST_P(HorizontalReadout, FollowsTheMouseAlongTheStrip) {
    const HorizontalCase& c = GetParam();
    WindowSet windows;
    windows.start();
    chooseUnit(c.unit);
    for (int x : c.moves) {
        mouse::move(*Form1, {x, 20});
    }
    EXPECT_EQ(Form1->Image5->left(), c.pointer);
    EXPECT_EQ(Form1->Label1->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(Form1->Label1->width(), Form1->Label1->textWidth(QString::fromUtf8(c.text)));
    EXPECT_EQ(Form1->Label1->left(), c.readoutLeft < 0 ? c.pointer + 10 : c.readoutLeft);
    EXPECT_EQ(Form1->Label1->top(), 22);
}

INSTANTIATE_TEST_SUITE_P(Pointer, HorizontalReadout, ::testing::ValuesIn(kHorizontal),
                         caseName<HorizontalCase>);

// Near the right edge the readout flips to the pointer's left: it stays right while
// P + W + 15 equals the width and flips when it is one more.
TEST(HorizontalReadoutFlip, FlipsExactlyPastTheRightEdge) {
    WindowSet windows;
    windows.start();
    const int width = Form1->Label1->textWidth(QStringLiteral("600 px")); // digits share a width
    const int staying = 658 - 15 - width;
    mouse::move(*Form1, {staying + 5, 20});
    ASSERT_EQ(Form1->Label1->width(), width);
    EXPECT_EQ(Form1->Label1->left(), staying + 10);
    mouse::move(*Form1, {staying + 6, 20});
    EXPECT_EQ(Form1->Label1->left(), staying + 1 - 5 - width);
}

// Past the strip's 3000 pixels, the pointer and the readout take the mouse themselves and
// push the pointer on; flipped, the readout then touches the pointer.
TEST(HorizontalReadoutFlip, PointerBeyondTheStripTakesTheMouse) {
    WindowSet windows;
    windows.start();
    Form1->setWidth(3020);
    mouse::move(*Form1, {2999, 20});
    ASSERT_EQ(Form1->Image5->left(), 2994); // spans 2994..3004, sticking out past 2999
    mouse::move(*Form1, {3002, 20});        // lands on the pointer itself
    EXPECT_EQ(Form1->Image5->left(), 2997);
    const int width = Form1->Label1->width();
    EXPECT_EQ(Form1->Label1->text(), QStringLiteral("2992 px"));
    EXPECT_EQ(Form1->Label1->left(), 2997 - width) << "flipped next to the pointer";
    mouse::move(*Form1, {3000, 50}); // below the strip: background
    EXPECT_EQ(Form1->Image5->left(), 2997);
}

TEST(HorizontalReadoutFlip, AUnitChangeWaitsForTheNextMove) {
    WindowSet windows;
    windows.start();
    mouse::move(*Form1, {105, 20});
    Form1->Image7Click(Form1);
    EXPECT_EQ(Form1->Label1->text(), QStringLiteral("95 px"));
    mouse::move(*Form1, {105, 21});
    EXPECT_EQ(Form1->Label1->text(), QStringLiteral("2,51 cm"));
}

struct VerticalCase {
    const char* name;
    std::vector<QPoint> moves;
    int pointer;
    const char* number;
    int numberTop;
    bool unitShown;
    int unitTop;
};

// Column 2 lies left of the right-aligned readouts, so moves there reach the pointer or the
// strip, as the moves before them placed the pointer.
const VerticalCase kVertical[] = {
    {"NumberAboveUnitBelow", {{20, 105}}, 100, "95", 87, true, 110},
    {"NoRoomAboveAtThirteen", {{20, 18}}, 13, "8", 23, false, 2000},
    {"RoomAboveAtFourteen", {{20, 19}}, 14, "9", 1, true, 24},
    {"AboveTheZeroThePointerStays", {{20, 105}, {20, 3}}, 100, "95", 87, true, 110},
    {"PointerShowsTheUnitAt448", {{20, 452}, {2, 453}}, 448, "443", 435, true, 458},
    {"PointerHidesTheCutUnitAt449", {{20, 452}, {2, 454}}, 449, "444", 436, false, 459},
    {"StripShowsTheCutUnitAt449", {{20, 454}}, 449, "444", 436, true, 459},
};

class VerticalReadout : public ::testing::TestWithParam<VerticalCase> {};

TEST_P(VerticalReadout, NumberAndUnitStandAboveAndBelowThePointer) {
    const VerticalCase& c = GetParam();
    WindowSet windows;
    windows.start();
    Form1->Image12Click(Form1);
    for (const QPoint& at : c.moves) {
        mouse::move(*Form2, at);
    }
    EXPECT_EQ(Form2->Image5->top(), c.pointer);
    EXPECT_EQ(Form2->Label1->text(), QString::fromLatin1(c.number));
    EXPECT_EQ(Form2->Label1->top(), c.numberTop);
    EXPECT_EQ(Form2->Label1->left() + Form2->Label1->width(), 44);
    EXPECT_EQ(Form2->Label2->visible(), c.unitShown);
    EXPECT_EQ(Form2->Label2->top(), c.unitTop);
    if (c.unitShown) {
        EXPECT_EQ(Form2->Label2->text(), QStringLiteral(" px"));
        EXPECT_EQ(Form2->Label2->left() + Form2->Label2->width(), 45);
    }
}

INSTANTIATE_TEST_SUITE_P(Pointer, VerticalReadout, ::testing::ValuesIn(kVertical),
                         caseName<VerticalCase>);

TEST(VerticalReadoutBoxes, AMoveOverAReadoutChangesNothing) {
    WindowSet windows;
    windows.start();
    Form1->Image12Click(Form1);
    Form2->Image7Click(Form2);
    mouse::move(*Form2, {20, 200});
    Form2->Image12MouseMove(Form2, {}, 0, 0); // a highlight that only a clearing move removes
    const QRect number = Form2->Label1->boundsRect();
    mouse::move(*Form2, number.center());
    EXPECT_EQ(Form2->Image5->top(), 195);
    EXPECT_EQ(Form2->Label1->text(), QStringLiteral("5,03"));
    EXPECT_TRUE(Form2->Image20->visible()) << "the readout box cleared a highlight";
}

// --- marks

QRgb markPixel(const form::Picture* marks, int x, int y) {
    return marks->hasBitmap() ? marks->bitmap().pixel(x, y) : kWhite;
}

TEST(Marks, RightClickLeavesASixteenPixelLineAtTheHairline) {
    WindowSet windows;
    windows.start();
    mouse::click(*Form1, {105, 20}, MouseButton::Right);
    for (int y = 0; y < 16; ++y) {
        EXPECT_EQ(markPixel(Form1->Image11, 105, y), kMark) << y;
        EXPECT_EQ(markPixel(Form1->Image11, 104, y), kWhite) << y;
        EXPECT_EQ(markPixel(Form1->Image11, 106, y), kWhite) << y;
    }
    EXPECT_EQ(markPixel(Form1->Image11, 105, 16), kWhite);
    // What the window shows: the mark lies over the scale and the pointer.
    const QImage shown = Form1->window()->grab().toImage();
    EXPECT_EQ(shown.pixel(105, 0) | 0xff000000u, kMark);
    EXPECT_EQ(shown.pixel(105, 15) | 0xff000000u, kMark);
}

TEST(Marks, LeftAndMiddleReleasesDrawNothing) {
    WindowSet windows;
    windows.start();
    mouse::click(*Form1, {105, 20}, MouseButton::Middle);
    mouse::click(*Form1, {205, 20}, MouseButton::Left);
    for (int x : {105, 205}) {
        EXPECT_EQ(markPixel(Form1->Image11, x, 0), kWhite) << x;
    }
}

TEST(Marks, VerticalRulerDrawsOnlyWhenThePointerTakesTheRelease) {
    WindowSet windows;
    windows.start();
    Form1->Image12Click(Form1);
    mouse::click(*Form2, {20, 100}, MouseButton::Right);
    for (int x = 0; x < 16; ++x) {
        EXPECT_EQ(markPixel(Form2->Image11, x, 100), kMark) << x;
    }
    EXPECT_EQ(markPixel(Form2->Image11, 16, 100), kWhite);
    // Above the pointer's reach the strip takes the release and draws nothing.
    mouse::press(*Form2, {20, 2}, MouseButton::Right);
    mouse::release(*Form2, {20, 2}, MouseButton::Right);
    // On a readout box nothing is drawn either.
    const QPoint onNumber = Form2->Label1->boundsRect().center();
    mouse::press(*Form2, onNumber, MouseButton::Right);
    mouse::release(*Form2, onNumber, MouseButton::Right);
    int marked = 0;
    for (int y = 0; y < 3000; ++y) {
        marked += markPixel(Form2->Image11, 0, y) == kMark ? 1 : 0;
    }
    EXPECT_EQ(marked, 1);
}

TEST(Marks, EachEraserClearsItsOwnRulerOnly) {
    WindowSet windows;
    windows.start();
    mouse::click(*Form1, {105, 20}, MouseButton::Right);
    Form1->Image12Click(Form1);
    mouse::click(*Form2, {20, 100}, MouseButton::Right);
    Form2->Image13Click(Form2);
    EXPECT_EQ(markPixel(Form2->Image11, 0, 100), kWhite);
    EXPECT_EQ(markPixel(Form1->Image11, 105, 0), kMark);
    Form2->Image12Click(Form2);
    Form1->Image13Click(Form1);
    EXPECT_EQ(markPixel(Form1->Image11, 105, 0), kWhite);
}

TEST(Marks, SurviveUnitChangesTurnsAndNarrowing) {
    WindowSet windows;
    windows.start();
    mouse::click(*Form1, {600, 20}, MouseButton::Right);
    const QImage before = Form1->Image11->bitmap();
    Form1->Image7Click(Form1);
    Form1->Image12Click(Form1);
    Form2->Image12Click(Form2);
    EXPECT_EQ(Form1->Image11->bitmap(), before);
    Form1->setWidth(400);
    Form1->setWidth(601);
    const QImage shown = Form1->window()->grab().toImage();
    EXPECT_EQ(shown.pixel(600, 5) | 0xff000000u, kMark) << "the mark did not come back";
}

} // namespace

namespace {

// Lets Qt deliver the pending paint.
void paintNow() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// A move repaints what changed and nothing else: the pointer and the readout where they were
// and where they are now, as one box around them (one write to the window system).
TEST(Repaint, AMoveRepaintsOnlyTheBoxAroundTheOldAndNewPointerAndReadout) {
    for (bool vertical : {false, true}) {
        WindowSet windows;
        windows.start();
        if (vertical) {
            Form1->Image12Click(Form1);
        }
        form::Form& form = vertical ? static_cast<form::Form&>(*Form2) : *Form1;
        form::Picture* pointer = vertical ? Form2->Image5 : Form1->Image5;
        const QPoint first = vertical ? QPoint(20, 105) : QPoint(105, 20);
        const QPoint second = vertical ? QPoint(20, 305) : QPoint(305, 20);
        mouse::move(form, first);
        paintNow();
        QRegion expected = pointer->boundsRect();
        for (form::Label* label : {Form1->Label1, Form2->Label1, Form2->Label2}) {
            if (&label->owner() == &form) {
                expected += label->boundsRect();
            }
        }
        mouse::move(form, second);
        expected += pointer->boundsRect();
        for (form::Label* label : {Form1->Label1, Form2->Label1, Form2->Label2}) {
            if (&label->owner() == &form) {
                expected += label->boundsRect();
            }
        }
        const QRect box = expected.boundingRect();
        const long long before = form.paintedPixels();
        paintNow();
        EXPECT_EQ(form.lastPaintedRegion(), QRegion(box)) << (vertical ? "vertical" : "horizontal");
        EXPECT_EQ(form.paintedPixels() - before,
                  static_cast<long long>(box.width()) * box.height());
    }
}

// Readouts are laid out once per text, and their glyphs' pixels are kept and written again
// wherever the same glyph shows; every pixel must be where Qt puts it drawing the string, for
// left- and right-aligned readouts, smoothed and unsmoothed fonts, the first time and again
// from what was kept, at other places, and after a font change.
// A readout that differs from one laid out before in its digits alone is laid out after it,
// and must have what Qt's shaping gives it: the same glyphs, at the same places, as wide. Every
// pixel readout of the longest ruler, and the other units' and the desktop's pixels, at the
// readout's size and twice it.
TEST(ReadoutText, TextsLaidOutAfterAnotherAreWhatQtLaysOut) {
    WindowSet windows;
    QStringList texts;
    for (int pixels = -50; pixels < 3000; ++pixels) {
        texts << QStringLiteral("%1 px").arg(pixels);
    }
    for (int pixels = 0; pixels < 3000; pixels += 7) {
        texts << QStringLiteral("%1 px (%2 px plochy)").arg(pixels).arg(pixels / 2)
              << QStringLiteral("%1,%2 cm").arg(pixels / 100).arg(pixels % 100, 2, 10, QChar(u'0'))
              << QStringLiteral("%1,%2 inch").arg(pixels / 96).arg(pixels % 96, 2, 10, QChar(u'0'))
              << QStringLiteral("(%1)").arg(pixels);
    }
    const QFont readout = Form1->Label1->font();
    QFont doubled = readout;
    doubled.setPixelSize(readout.pixelSize() * 2);
    for (const QFont& font : {readout, doubled}) {
        form::DigitPatterns patterns(font);
        int afterAPattern = 0;
        for (const QString& text : texts) {
            SCOPED_TRACE(text.toStdString() + " at " + std::to_string(font.pixelSize()) + " px");
            const form::DigitPatterns::Shaped qt = form::DigitPatterns::shaped(text, font);
            ASSERT_EQ(qt.runs.size(), 1);
            if (const auto laidOut = patterns.layOut(text)) {
                ++afterAPattern;
                ASSERT_EQ(laidOut->glyphs.glyphIndexes(), qt.runs.front().glyphIndexes());
                ASSERT_EQ(laidOut->glyphs.positions(), qt.runs.front().positions());
                ASSERT_EQ(laidOut->width, qt.width);
            } else {
                patterns.remember(text, {qt.runs.front(), qt.width});
            }
        }
        // The readout's face lets its digits be exchanged: nearly every text goes by a pattern.
        EXPECT_GT(afterAPattern, texts.size() - 30) << font.pixelSize() << " px";
    }
}

TEST(ReadoutText, EveryPixelIsWhereQtDrawsTheString) {
    WindowSet windows;
    windows.start();
    // Also a dense screen's readout with the desktop's pixels, and letters that kern or
    // carry diacritics.
    const char* const texts[] = {"0 px", "95 px", "2900 px", "2,51 cm", "0,99 inch", "-3 px",
                                 "10,00 cm", "1", "inch", "px", "1234567890",
                                 "300 px (150 px plochy)", "1317 px (878,7 px plochy)", "AVATAR Ty",
                                 "Zavřít okno",
                                 // Laid out after a text above that differs in digits alone.
                                 "96 px", "7,08 cm", "1,37 inch", "-8 px", "847 px (423 px plochy)",
                                 "2999 px (1999,3 px plochy)"};
    for (form::Label* label : {Form1->Label1, Form2->Label1, Form2->Label2}) {
        const form::LabelLook look = label->look();
        QFont crisp = look.font;
        crisp.setStyleStrategy(QFont::NoAntialias);
        QFont larger = look.font;
        larger.setPixelSize(look.font.pixelSize() + 3);
        QFont doubled = look.font; // the readout of a 192-dpi screen
        doubled.setPixelSize(look.font.pixelSize() * 2);
        for (const QFont& font : {look.font, crisp, larger, doubled}) {
            label->setFont(font);
            for (const char* written : texts) {
                const QString text = QString::fromUtf8(written);
                // The second time from the kept layout and glyphs, and at other places:
                // glyphs kept at one place must show the same at another.
                for (int again = 0; again < 3; ++again) {
                    SCOPED_TRACE(text.toStdString() + " time " + std::to_string(again + 1));
                    label->setText(QStringLiteral("x"));
                    label->setText(text);
                    // The readouts wait beyond the windows' ends at start.
                    label->setLeft(2 + again * 5);
                    label->setTop(2 + again);
                    label->owner().flushChanges();
                    const QRect box = label->boundsRect();
                    const QFontMetrics metrics(font);
                    ASSERT_EQ(box.width(), metrics.horizontalAdvance(text));
                    ASSERT_GE(box.left(), 0);

                    // Wide enough for the longest text, which overruns the vertical ruler.
                    const QSize size(box.right() + 3, box.bottom() + 3);
                    QImage shown(size, QImage::Format_RGB32);
                    shown.fill(Qt::black);
                    {
                        QPainter painter(&shown);
                        label->paint(painter, box);
                    }
                    QImage expected(shown.size(), QImage::Format_RGB32);
                    expected.fill(Qt::black);
                    {
                        QPainter painter(&expected);
                        painter.fillRect(box, QColor::fromRgb(look.boxColor));
                        painter.setClipRect(box);
                        painter.setFont(font);
                        painter.setPen(QColor::fromRgb(look.color));
                        painter.drawText(box.left(), box.top() + metrics.ascent(), text);
                    }
                    ASSERT_EQ(shown, expected);
                }
            }
        }
        label->setFont(look.font);
    }
}

} // namespace
