#include "Unit2.h"

#include "Dialogs.h"
#include "HomePage.h"
#include "Measure.h"
#include "Opacity.h"
#include "Palette.h"
#include "Scale.h"
#include "Unit1.h"
#include "form/window/Reach.h"

// The dialogs, as far as the rulers know them (see Dialogs.h).
using dialogs::Form3;
using dialogs::Form4;

form::FormWhenNeeded<TForm2> Form2;

TForm2::TForm2(form::FormOwner& owner) : Form(owner, description().settings) {
    form::build(*this, description());
}

// --- start-up and closing

void TForm2::FormCreate(Component*) {
    Form2->setWidth(scaled(67));
    Form2->Image6Click(Form2); // neither ruler is visible yet, so only this scale is drawn
}

// A close request to the vertical ruler ends the program.
void TForm2::FormCloseQuery(Component*, bool& CanClose) {
    Form1->close();
    CanClose = true;
}

void TForm2::Image3Click(Component*) {
    Form1->close();
}

// --- units: the setting lives in Form1

void TForm2::redrawScale(units::Unit unit) {
    scale::drawScale(Image1->canvas(), Label1->font(), scale::Axis::AlongY, unit, height(),
                     Form1->pixelsPerInch(), layoutScale());
}

void TForm2::Image6Click(Component*) {
    redrawScale(units::Unit::Pixels);
    Form1->setUnit(units::Unit::Pixels);
    if (!Form1->visible() && visible()) {
        Form1->Image6Click(this);
    }
}

void TForm2::Image7Click(Component*) {
    redrawScale(units::Unit::Centimetres);
    Form1->setUnit(units::Unit::Centimetres);
    if (!Form1->visible() && visible()) {
        Form1->Image7Click(this);
    }
}

void TForm2::Image10Click(Component*) {
    redrawScale(units::Unit::Inches);
    Form1->setUnit(units::Unit::Inches);
    if (!Form1->visible() && visible()) {
        Form1->Image10Click(this);
    }
}

// --- pointer and readouts

// Brings the hairline (5 design px below the pointer's top edge) under window y `y` when y is
// at least 10 design px, then shows the number above the pointer and the unit below it, in
// device pixels from the zero tick; with no room above, the number alone goes below. Where
// the desktop counts in pixels of its own, their number, in brackets, follows in a third line.
void TForm2::followMouse(int y, BottomEdge bottomEdge) {
    const int hairline = scale::hairlineOffset(layoutScale());
    if (y >= scaled(10)) {
        Image5->setTop(y - hairline);
    }
    const int P = Image5->top();
    const long double measured =
        static_cast<long double>(P + hairline - scaled(scale::kZeroOffset)) * Form1->UnitFactor;
    const QString number =
        measure::formatMeasure(measured, Form1->UnitSuffix, measure::userDecimalSeparator());
    const auto desktop = Form1->UnitSuffix == units::kPixelSuffix
                             ? measure::desktopPixels(measured, Form1->pixelsPerInch())
                             : std::nullopt;
    if (desktop) {
        Label3->setText(QStringLiteral("(%1)").arg(*desktop));
    }
    const int H = Label1->height();
    if (P - H <= 0) {
        Label1->setText(number);
        Label2->setVisible(false);
        Label1->setTop(P + scaled(10));
        showDesktopPixelsBelow(*Label1, desktop.has_value(), BottomEdge::Ignore);
        return;
    }
    Label1->setText(number);
    Label2->setText(Form1->UnitSuffix);
    Label2->setVisible(true);
    Label2->setTop(P + scaled(10));
    Label1->setTop(P - H);
    if (bottomEdge == BottomEdge::HideCutUnit && Label2->top() + Label2->height() > height()) {
        Label2->setVisible(false);
    }
    showDesktopPixelsBelow(*Label2, desktop.has_value() && Label2->visible(), bottomEdge);
}

// The desktop's pixels, where they differ from the device's, go in a line of their own under
// `above`: the ruler is too narrow for both numbers on one line.
void TForm2::showDesktopPixelsBelow(const form::Label& above, bool shown, BottomEdge bottomEdge) {
    const int top = above.top() + above.height();
    const bool cut = bottomEdge == BottomEdge::HideCutUnit && top + Label3->height() > height();
    Label3->setVisible(shown && !cut);
    // A hidden line is left alone: at 96 dpi it never shows, and a move costs it nothing.
    if (Label3->visible()) {
        Label3->setTop(top);
    }
}

void TForm2::Image11MouseMove(Component*, ShiftState, int, int Y) {
    setvisiblefalse();
    followMouse(Y, BottomEdge::Ignore);
}

void TForm2::Image5MouseMove(Component*, ShiftState, int, int Y) {
    setvisiblefalse();
    followMouse(Image5->top() + Y, BottomEdge::HideCutUnit);
}

// --- marks

void TForm2::Image5MouseUp(Component*, MouseButton Button, ShiftState, int, int) {
    if (Button != MouseButton::Right) {
        return;
    }
    form::Canvas& marks = Image11->canvas();
    marks.penColor = palette::kMarks;
    const int y = Image5->top() + scale::hairlineOffset(layoutScale());
    marks.line({0, y}, {scaled(16), y});
}

void TForm2::Image13Click(Component*) {
    form::Canvas& marks = Image11->canvas();
    marks.fillRect(QRect(0, 0, marks.width(), marks.height()));
}

// --- moving, resizing and turning

void TForm2::MoveForm(Component*, MouseButton, ShiftState, int, int) {
    releaseCapture();
    dragWithMouse();
}

void TForm2::Image2MouseDown(Component*, MouseButton Button, ShiftState, int, int Y) {
    // Only the left button lengthens: only its press keeps the grip's hold on the mouse until
    // the release, wherever that happens, so no other button can leave a drag running.
    if (Button != MouseButton::Left) {
        return;
    }
    Resizing = true;
    ResizeStartPos = Y;
    ResizeStartSize = Form2->height();
}

void TForm2::Image2MouseMove(Component*, ShiftState, int, int Y) {
    highlight(Image23);
    if (Resizing) {
        const int length = ResizeStartSize - ResizeStartPos + Y;
        // Deliberately not clamped: a length of 350 design px or less is ignored, the last
        // one stays.
        if (length > scaled(350)) {
            Form2->setHeight(length);
        }
    }
}

void TForm2::Image2MouseUp(Component*, MouseButton, ShiftState, int, int) {
    Resizing = false;
    if (Form1->UnitSuffix == units::kPixelSuffix) {
        Image6Click(this);
        Form1->Image6Click(this);
    } else if (Form1->UnitSuffix == units::kInchSuffix) {
        Image10Click(this);
        Form1->Image10Click(this);
    } else if (Form1->UnitSuffix == units::kCentimetreSuffix) {
        Image7Click(this);
        Form1->Image7Click(this);
    }
}

void TForm2::Image12Click(Component*) {
    Form1->show();
    Form2->hide();
    Form1->setLeft(Form2->left());
    Form1->setTop(Form2->top());
    // The corner gives way only where it would leave the turn or close button off every screen.
    form::keepInReach(*Form1, {Form1->Image12, Form1->Image3}, *Form2);
}

// --- hover highlighting

void TForm2::setvisiblefalse() {
    for (form::Picture* twin :
         {Image16, Image17, Image18, Image19, Image20, Image21, Image22, Image23, Image24}) {
        twin->setVisible(false);
    }
}

void TForm2::highlight(form::Picture* twin) {
    setvisiblefalse();
    twin->setVisible(true);
}

void TForm2::Shape1MouseMove(Component*, ShiftState, int, int) {
    setvisiblefalse();
}
void TForm2::Image10MouseMove(Component*, ShiftState, int, int) {
    highlight(Image17);
}
void TForm2::Image7MouseMove(Component*, ShiftState, int, int) {
    highlight(Image18);
}
void TForm2::Image6MouseMove(Component*, ShiftState, int, int) {
    highlight(Image19);
}
void TForm2::Image12MouseMove(Component*, ShiftState, int, int) {
    highlight(Image20);
}
void TForm2::Image13MouseMove(Component*, ShiftState, int, int) {
    highlight(Image21);
}
void TForm2::Image15MouseMove(Component*, ShiftState, int, int) {
    highlight(Image16);
}
void TForm2::Image3MouseMove(Component*, ShiftState, int, int) {
    highlight(Image22);
}
void TForm2::Image14MouseMove(Component*, ShiftState, int, int) {
    highlight(Image24);
}

// --- opacity, transparency window, about window

void TForm2::FormMouseWheelDown(Component*, ShiftState, QPoint, bool&) {
    opacity::wheelTowardsUser();
}
void TForm2::FormMouseWheelUp(Component*, ShiftState, QPoint, bool&) {
    opacity::wheelAwayFromUser();
}
void TForm2::Image15Click(Component*) {
    Form3->show();
}
void TForm2::Image24Click(Component*) {
    Form4->show();
}
void TForm2::Image4Click(Component*) {
    openHomePage();
}
