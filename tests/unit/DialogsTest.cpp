// The transparency window's slider, the about window's link, and opening the home page.
#include "CaseName.h"
#include "MouseDriver.h"
#include "UrlRecorder.h"
#include "WindowSet.h"
#include "ruler/HomePage.h"
#include "ruler/ShellOpen.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QSlider>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Activation arrives as an event, so the loop gives Qt up to five turns to deliver it. It then
// returns even if the window is still inactive: a platform that withholds activation cannot hang
// the test, and the caller's expectations show the result.
void activate(form::Form& form) {
    form.show();
    form.window()->activateWindow();
    for (int i = 0; i < 5 && !form.window()->isActiveWindow(); ++i) {
        QCoreApplication::processEvents();
    }
}

// Hands the press straight to the widget, so it needs neither keyboard focus nor an active window,
// and the widget has handled it by the time this returns.
void pressKey(QWidget* widget, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
}

// A wheel notch of 120 adds 10 to the starting 200, and the click at (300, 50) opens Form3. Once
// active, its slider must show that 210 without disturbing either ruler.
TEST(TransparencyWindow, OpensWithTheSliderAtTheRulersValue) {
    WindowSet windows;
    windows.start();
    mouse::wheel(*Form1, {100, 20}, 120);
    mouse::click(*Form1, {300, 50});
    ASSERT_TRUE(Form3->visible());
    activate(*Form3);
    EXPECT_EQ(Form3->TrackBar1->position(), 210);
    EXPECT_EQ(Form1->alphaBlendValue(), 210);
    EXPECT_EQ(Form2->alphaBlendValue(), 210);
}

// The slider starts at 20 while the ruler stands at 200, so the first activation moves it and
// signals once. QSlider stays silent when set to the value it already has, which keeps the count
// at 1 after the second.
TEST(TransparencyWindow, ActivationReportsAChangeOnlyWhenTheValueDiffers) {
    WindowSet windows;
    windows.start();
    QSignalSpy changes(Form3->TrackBar1->slider(), &QSlider::valueChanged);
    Form3->FormActivate(Form3);
    EXPECT_EQ(changes.count(), 1); // 20 of the description becomes 200
    Form3->FormActivate(Form3);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(Form1->alphaBlendValue(), 200);
}

// From 200, Right adds 1, Page Up adds 2 and Left takes 1 away: 201, 203, 202. Home and End go to
// the ends of the range, 20 and 255. Without the activation first, the keys would start from the
// slider's own 20.
TEST(TransparencyWindow, KeysMoveTheSliderAndSetBothRulers) {
    WindowSet windows;
    windows.start();
    Form3->FormActivate(Form3);
    QSlider* slider = Form3->TrackBar1->slider();
    pressKey(slider, Qt::Key_Right);
    EXPECT_EQ(Form1->alphaBlendValue(), 201);
    pressKey(slider, Qt::Key_PageUp);
    EXPECT_EQ(Form1->alphaBlendValue(), 203);
    pressKey(slider, Qt::Key_Left);
    EXPECT_EQ(Form2->alphaBlendValue(), 202);
    pressKey(slider, Qt::Key_Home);
    EXPECT_EQ(Form1->alphaBlendValue(), 20);
    EXPECT_EQ(Form2->alphaBlendValue(), 20);
    pressKey(slider, Qt::Key_Left);
    EXPECT_EQ(Form1->alphaBlendValue(), 20) << "the slider left its range";
    pressKey(slider, Qt::Key_End);
    EXPECT_EQ(Form1->alphaBlendValue(), 255);
}

TEST(TransparencyWindow, PositionsOutsideTheRangeAreClamped) {
    WindowSet windows;
    Form3->TrackBar1->setPosition(5);
    EXPECT_EQ(Form3->TrackBar1->position(), 20);
    // The 5 above clamps to the 20 the slider already has. This position really moves it, so the
    // ruler's value shows that the clamped 255 is passed on, not 400.
    Form3->TrackBar1->setPosition(400);
    EXPECT_EQ(Form3->TrackBar1->position(), 255);
    EXPECT_EQ(Form1->alphaBlendValue(), 255);
}

TEST(TransparencyWindow, WheelWhileInactiveLeavesTheSliderUntilActivation) {
    WindowSet windows;
    windows.start();
    Form3->show();
    Form3->FormActivate(Form3);
    // Two notches down take the ruler from 200 to 180 while the slider keeps its 200. The next
    // activation must copy the ruler's value to the slider; copying the other way would bring the
    // old 200 back.
    mouse::wheel(*Form1, {100, 20}, -240);
    EXPECT_EQ(Form1->alphaBlendValue(), 180);
    EXPECT_EQ(Form3->TrackBar1->position(), 200);
    Form3->FormActivate(Form3);
    EXPECT_EQ(Form3->TrackBar1->position(), 180);
    EXPECT_EQ(Form1->alphaBlendValue(), 180);
}

TEST(TransparencyWindow, WheelFromTheSlidersLowestValue) {
    WindowSet windows;
    windows.start();
    // Setting the slider to 61 reaches the ruler, so the first notch down gives 51. The second
    // would give 41 and is refused outright, so the wheel stops well above the slider's lowest
    // value of 20.
    Form3->TrackBar1->setPosition(61);
    mouse::wheel(*Form1, {100, 20}, -120);
    EXPECT_EQ(Form1->alphaBlendValue(), 51);
    mouse::wheel(*Form1, {100, 20}, -120);
    EXPECT_EQ(Form1->alphaBlendValue(), 51);
}

// The moves are played in order on a freshly shown window, and `underlined` is the state expected
// after the last one. With no moves it is the state on opening.
struct LinkCase {
    const char* name;
    std::vector<QPoint> moves;
    bool underlined;
};

// The link at (530, 180) turns the underline on and a free part such as (50, 150) turns it off.
// Other controls leave it as it was: after the link, the logo at (60, 40) still finds it
// underlined.
const LinkCase kLink[] = {
    {"PlainAtFirst", {}, false},
    {"UnderlinedOverTheLink", {{530, 180}}, true},
    {"StaysOverTheMakersName", {{530, 180}, {540, 165}}, true},
    {"StaysOverTheLogo", {{530, 180}, {60, 40}}, true},
    {"StaysOverTheTextBox", {{530, 180}, {300, 100}}, true},
    {"PlainAgainOverAFreePart", {{530, 180}, {300, 100}, {50, 150}}, false},
    {"FreePartFirst", {{50, 150}}, false},
};

class AboutLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(AboutLink, UnderlineFollowsMovesOverTheLinkAndFreeParts) {
    const LinkCase& c = GetParam();
    WindowSet windows;
    windows.start();
    Form4->show();
    for (const QPoint& at : c.moves) {
        mouse::move(*Form4, at);
    }
    EXPECT_EQ(Form4->Label6->font().underline(), c.underlined);
    // Changing the underline must keep the rest of the font, so the link stays bold in both
    // states.
    EXPECT_TRUE(Form4->Label6->font().bold());
}

INSTANTIATE_TEST_SUITE_P(About, AboutLink, ::testing::ValuesIn(kLink), caseName<LinkCase>);

// The dialogs hang on no ruler, whichever is shown: openbox minimises a window's whole family
// with it, and the ruler would vanish along with a minimised dialog. (The end-to-end tests
// minimise a dialog under every window manager and click the ruler's button to bring it back.)
TEST(Dialogs, HangOnNoRuler) {
    WindowSet windows;
    windows.start();
    // The second round runs after the ruler has been turned, so the dialogs are shown once with
    // each ruler on screen.
    for (bool turned : {false, true}) {
        if (turned) {
            Form1->Image12Click(Form1);
        }
        Form3->show();
        Form4->show();
        for (form::Form* dialog :
             {static_cast<form::Form*>(Form3), static_cast<form::Form*>(Form4)}) {
            // A widget has no window handle until its native window exists, which is why both
            // dialogs are shown first. Stopping here keeps the next line from using a null handle.
            ASSERT_NE(dialog->window()->windowHandle(), nullptr);
            const QWindow* parent = dialog->window()->windowHandle()->transientParent();
            for (const form::Form* ruler :
                 {static_cast<form::Form*>(Form1), static_cast<form::Form*>(Form2)}) {
                EXPECT_TRUE(parent == nullptr || parent != ruler->window()->windowHandle())
                    << "a dialog hangs on a ruler (turned: " << turned << ")";
            }
        }
    }
}

TEST(AboutWindow, ShowsItsTextsAndOpensOnceAtATime) {
    WindowSet windows;
    windows.start();
    EXPECT_EQ(Form4->Label8->text(), QStringLiteral("  umeko"));
    EXPECT_EQ(Form4->Label7->text(), QStringLiteral("Z"));
    EXPECT_EQ(Form4->Memo1->lines().size(), 8);
    EXPECT_EQ(Form4->Memo1->lines().at(4),
              QStringLiteral("značky se objeví po stisknutí pravého tlačítka."));
    EXPECT_TRUE(Form4->Memo1->lines().at(6).contains(QStringLiteral("Zumeko")));
    // The white letters lie exactly over the name's first letter and its letter at 552.
    const QString name = Form4->Label5->text();
    const int firstWidth = Form4->Label5->textWidth(name.left(1));
    EXPECT_EQ(Form4->Label1->text(), name.left(1));
    EXPECT_EQ(Form4->Label1->width(), firstWidth);
    // Adds letters until the width of the first `index` of them reaches 552; the letter at `index`
    // then starts there, and Label9 must repeat it. The loop also ends when a letter's edge passes
    // 552, so the exact position is checked afterwards.
    int offset = 0;
    int index = 0;
    while (Form4->Label5->left() + offset < 552) {
        offset = Form4->Label5->textWidth(name.left(++index));
    }
    EXPECT_EQ(Form4->Label5->left() + offset, 552);
    EXPECT_EQ(Form4->Label9->text(), name.mid(index, 1));

    mouse::click(*Form1, {350, 50});
    // The second click finds the window already open. A single close must still hide it, and the
    // ruler must stay.
    mouse::click(*Form1, {350, 50});
    EXPECT_TRUE(Form4->visible());
    Form4->close();
    EXPECT_FALSE(Form4->visible());
    EXPECT_TRUE(Form1->visible());
}

// The about window holds the logo, the product's name, the lines on the program and the
// maker's name and address, nothing more: no notice of rights reserved, which the terms of
// use (free non-commercial copies) would contradict.
TEST(AboutWindow, HoldsOnlyItsOwnElements) {
    WindowSet windows;
    windows.start();
    QStringList names;
    QString texts;
    // The names are compared as a list, so their order counts too. Each label's text ends with a
    // newline, so a searched word cannot arise across two labels.
    for (const auto& control : Form4->controls()) {
        names << control->name();
        if (const auto* label = dynamic_cast<const form::Label*>(control.get())) {
            texts += label->text() + QLatin1Char('\n');
        }
    }
    const QStringList expected =
        QStringLiteral("Image1 Label5 Label6 Label1 Label9 Label8 Label7 Memo1")
            .split(QLatin1Char(' '));
    EXPECT_EQ(names, expected);
    EXPECT_FALSE(texts.contains(QStringLiteral("©"))) << texts.toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("vyhrazena"))) << texts.toStdString();
}

TEST(HomePage, BannersAndLinkOpenTheSameAddressOnce) {
    // Declared before the windows, the recorder is destroyed after them.
    UrlRecorder recorder;
    WindowSet windows;
    windows.start();
    mouse::click(*Form1, {60, 50}); // the banner
    Form1->Image12Click(Form1);
    mouse::click(*Form2, {55, 60}); // the vertical banner
    Form4->show();
    mouse::click(*Form4, {530, 180}); // the link
    // Three clicks must leave three entries; a click that opened the address twice would make
    // four.
    ASSERT_EQ(recorder.opened.size(), 3u);
    for (const QUrl& url : recorder.opened) {
        EXPECT_EQ(url.toString(), kHomePage);
    }
    // ShellOpen keeps at most 79 bytes of an address, so a longer home page would open cut short.
    EXPECT_LT(kHomePage.size(), 80);
    EXPECT_TRUE(kHomePage.endsWith(QStringLiteral(".example?from=Zumeko")));
}

struct BoundCase {
    const char* name;
    QString given;
    QString opened;
};

// The common start is 17 characters, so 62 letters make 79, the longest text kept whole; 63 make
// 80 and lose the last.
const BoundCase kBounds[] = {
    {"ShortTextWhole", QStringLiteral("http://a.example/x"), QStringLiteral("http://a.example/x")},
    {"SeventyNineKept", QStringLiteral("http://a.example/") + QString(62, QLatin1Char('b')),
     QStringLiteral("http://a.example/") + QString(62, QLatin1Char('b'))},
    {"EightyCut", QStringLiteral("http://a.example/") + QString(63, QLatin1Char('b')),
     QStringLiteral("http://a.example/") + QString(62, QLatin1Char('b'))},
    {"VeryLongCut", QStringLiteral("http://a.example/") + QString(5000, QLatin1Char('b')),
     QStringLiteral("http://a.example/") + QString(62, QLatin1Char('b'))},
    // 17 bytes, then two-byte letters: 31 fit in the 62 bytes left; none is split.
    {"NeverSplitsALetter", QStringLiteral("http://a.example/") + QString(40, QChar(0x00e9)),
     QStringLiteral("http://a.example/") + QString(31, QChar(0x00e9))},
};

class ShellOpenBounds : public ::testing::TestWithParam<BoundCase> {};

// The limit counts UTF-8 bytes: 17 and 31 letters of two bytes also make 79. The two other texts
// are 5000 long to show that they leave the address alone.
TEST_P(ShellOpenBounds, UsesAtMostSeventyNineCharacters) {
    const BoundCase& c = GetParam();
    UrlRecorder recorder;
    ShellOpen(c.given, QString(5000, QLatin1Char('p')), QString(5000, QLatin1Char('d')), 0);
    ASSERT_EQ(recorder.opened.size(), 1u);
    // Fully decoded, accented letters compare as letters and not as percent-encoded bytes.
    EXPECT_EQ(recorder.opened.front().toString(QUrl::FullyDecoded), c.opened);
}

INSTANTIATE_TEST_SUITE_P(HomePage, ShellOpenBounds, ::testing::ValuesIn(kBounds),
                         caseName<BoundCase>);

} // namespace
