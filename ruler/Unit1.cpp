#include "Unit1.h"

#include "Dialogs.h"
#include "HomePage.h"
#include "Measure.h"
#include "Opacity.h"
#include "Palette.h"
#include "Scale.h"
#include "Unit2.h"
#include "form/window/Reach.h"

// The dialogs, as far as the rulers know them (see Dialogs.h).
using dialogs::Form3;
using dialogs::Form4;

TForm1* Form1 = nullptr;

TForm1::TForm1(form::FormOwner& owner) : Form(owner, description().settings) {
    form::build(*this, description());
}

// --- start-up and closing

void TForm1::FormCreate(Component*) {
    redrawScale(units::Unit::Pixels);
    setUnit(units::Unit::Pixels); // the vertical ruler does not exist yet: nothing to sync
}

void TForm1::Image3Click(Component*) {
    Form1->close();
}

// --- units

void TForm1::setUnit(units::Unit unit) {
    UnitFactor = units::unitFactor(unit, pixelsPerInch());
    UnitSuffix = units::suffixOf(unit);
}

void TForm1::redrawScale(units::Unit unit) {
    scale::drawScale(Image1->canvas(), Label1->font(), scale::Axis::AlongX, unit, width(),
                     pixelsPerInch(), layoutScale());
}

// A unit chosen on the visible ruler redraws the hidden one too, for its own length, so a
// turn shows a scale that agrees with the readout. The hidden ruler never calls back.
void TForm1::Image6Click(Component*) {
    redrawScale(units::Unit::Pixels);
    if (!Form2->visible() && visible()) {
        Form2->Image6Click(this);
    }
    setUnit(units::Unit::Pixels);
}

void TForm1::Image7Click(Component*) {
    redrawScale(units::Unit::Centimetres);
    if (!Form2->visible() && visible()) {
        Form2->Image7Click(this);
    }
    setUnit(units::Unit::Centimetres);
}

void TForm1::Image10Click(Component*) {
    redrawScale(units::Unit::Inches);
    if (!Form2->visible() && visible()) {
        Form2->Image10Click(this);
    }
    setUnit(units::Unit::Inches);
}

// --- pointer and readout

// Brings the hairline (5 design px right of the pointer's left edge) under window x `x` when
// x is at least `threshold` design px, then writes the readout for the pointer's place, in
// device pixels from the zero tick (and the desktop's pixels, where they differ), and sets it
// beside the pointer: to its right, or near the
// window's right edge to its left, `flippedGap` design px clear.
void TForm1::followMouse(int x, int threshold, int flippedGap) {
    const int hairline = scale::hairlineOffset(layoutScale());
    if (x >= scaled(threshold)) {
        Image5->setLeft(x - hairline);
    }
    const int P = Image5->left();
    const long double measured =
        static_cast<long double>(P + hairline - scaled(scale::kZeroOffset)) * UnitFactor;
    QString text =
        measure::formatMeasure(measured, UnitSuffix, measure::userDecimalSeparator()) + UnitSuffix;
    // Where the desktop counts in pixels of its own, their number follows.
    if (UnitSuffix == units::kPixelSuffix) {
        if (const auto desktop = measure::desktopPixels(measured, pixelsPerInch())) {
            text += QStringLiteral(" (%1 px plochy)").arg(*desktop);
        }
    }
    Label1->setText(text);
    Label1->setLeft(measure::horizontalReadoutLeft(P, Label1->width(), width(), scaled(flippedGap),
                                                   layoutScale()));
}

void TForm1::Image1MouseMove(Component*, ShiftState, int X, int) {
    setvisiblefalse();
    followMouse(X, 10, 5);
}

// The pointer and the readout take the mouse only where they stick out past the strip's end.
void TForm1::Image5MouseMove(Component*, ShiftState, int X, int) {
    followMouse(Image5->left() + X, 10, 0);
}

void TForm1::Label1MouseMove(Component*, ShiftState, int X, int) {
    followMouse(Label1->left() + X, 11, 0);
}

// --- marks

void TForm1::Image5MouseUp(Component*, MouseButton Button, ShiftState, int, int) {
    if (Button != MouseButton::Right) {
        return;
    }
    form::Canvas& marks = Image11->canvas();
    marks.penColor = palette::kMarks;
    const int x = Image5->left() + scale::hairlineOffset(layoutScale());
    marks.line({x, 0}, {x, scaled(16)});
}

void TForm1::Image13Click(Component*) {
    form::Canvas& marks = Image11->canvas();
    marks.fillRect(QRect(0, 0, marks.width(), marks.height()));
}

// --- moving, resizing and turning

void TForm1::MoveForm(Component*, MouseButton, ShiftState, int, int) {
    releaseCapture();
    dragWithMouse();
}

void TForm1::Image2MouseDown(Component*, MouseButton Button, ShiftState, int X, int) {
    // Only the left button lengthens: only its press keeps the grip's hold on the mouse until
    // the release, wherever that happens, so no other button can leave a drag running.
    if (Button != MouseButton::Left) {
        return;
    }
    Resizing = true;
    ResizeStartPos = X;
    ResizeStartSize = Form1->width();
}

void TForm1::Image2MouseMove(Component*, ShiftState, int X, int) {
    highlight(Image18);
    if (Resizing) {
        const int length = ResizeStartSize - ResizeStartPos + X;
        // Deliberately not clamped: a length of 350 design px or less is ignored, the last
        // one stays.
        if (length > scaled(350)) {
            Form1->setWidth(length);
        }
    }
}

void TForm1::Image2MouseUp(Component*, MouseButton, ShiftState, int, int) {
    Resizing = false;
    if (Form1->UnitSuffix == units::kPixelSuffix) {
        Image6Click(this);
    } else if (Form1->UnitSuffix == units::kInchSuffix) {
        Image10Click(this);
    } else if (Form1->UnitSuffix == units::kCentimetreSuffix) {
        Image7Click(this);
    }
}

void TForm1::Image12Click(Component*) {
    Form2->show();
    Form1->hide();
    Form2->setLeft(Form1->left());
    Form2->setTop(Form1->top());
    // The corner gives way only where it would leave the turn or close button off every screen.
    form::keepInReach(*Form2, {Form2->Image12, Form2->Image3}, *Form1);
}

// --- hover highlighting

void TForm1::setvisiblefalse() {
    for (form::Picture* twin :
         {Image16, Image17, Image18, Image19, Image20, Image21, Image22, Image23, Image24}) {
        twin->setVisible(false);
    }
}

void TForm1::highlight(form::Picture* twin) {
    setvisiblefalse();
    twin->setVisible(true);
}

void TForm1::visibling(Component*, ShiftState, int, int) {
    setvisiblefalse();
}
void TForm1::Image6MouseMove(Component*, ShiftState, int, int) {
    highlight(Image24);
}
void TForm1::Image7MouseMove(Component*, ShiftState, int, int) {
    highlight(Image23);
}
void TForm1::Image10MouseMove(Component*, ShiftState, int, int) {
    highlight(Image22);
}
void TForm1::Image12MouseMove(Component*, ShiftState, int, int) {
    highlight(Image21);
}
void TForm1::Image13MouseMove(Component*, ShiftState, int, int) {
    highlight(Image19);
}
void TForm1::Image14MouseMove(Component*, ShiftState, int, int) {
    highlight(Image16);
}
void TForm1::Image15MouseMove(Component*, ShiftState, int, int) {
    highlight(Image20);
}
void TForm1::Image3MouseMove(Component*, ShiftState, int, int) {
    highlight(Image17);
}

// --- opacity, transparency window, about window

void TForm1::FormMouseWheelDown(Component*, ShiftState, QPoint, bool&) {
    opacity::wheelTowardsUser();
}
void TForm1::FormMouseWheelUp(Component*, ShiftState, QPoint, bool&) {
    opacity::wheelAwayFromUser();
}
void TForm1::Image14Click(Component*) {
    Form3->show();
}
void TForm1::Image20Click(Component*) {
    Form4->show();
}
void TForm1::Image4Click(Component*) {
    openHomePage();
}
