#include "Ruler.h"

#include "Dialogs.h"
#include "HomePage.h"
#include "Measure.h"
#include "Opacity.h"
#include "Palette.h"
#include "Unit1.h"
#include "Unit2.h"
#include "form/window/Reach.h"

#include <algorithm>
#include <cassert>

namespace ruler {
namespace {

using scale::Axis;

// A place or size along the ruler's axis, and the one across it.
int along(Axis axis, int x, int y) {
    return axis == Axis::AlongX ? x : y;
}
QPoint point(Axis axis, int alongAxis, int across) {
    return axis == Axis::AlongX ? QPoint(alongAxis, across) : QPoint(across, alongAxis);
}
int startOf(Axis axis, const form::Control& control) {
    return along(axis, control.left(), control.top());
}
void setStart(Axis axis, form::Control& control, int start) {
    axis == Axis::AlongX ? control.setLeft(start) : control.setTop(start);
}
int sizeOf(Axis axis, const form::Control& control) {
    return along(axis, control.width(), control.height());
}
int lengthOf(Axis axis, const form::Form& form) {
    return along(axis, form.width(), form.height());
}
void setLength(Axis axis, form::Form& form, int length) {
    axis == Axis::AlongX ? form.setWidth(length) : form.setHeight(length);
}

} // namespace

Ruler::Ruler(form::FormOwner& owner, const form::FormSettings& settings, Axis axis)
    : Form(owner, settings), m_axis(axis) {}

Ruler& Ruler::turned() {
    if (m_axis == Axis::AlongX) {
        return *Form2;
    }
    return *Form1;
}

// --- closing and the banner

void Ruler::Image3Click(Component*) {
    Form1->close();
}

void Ruler::Image4Click(Component*) {
    openHomePage();
}

// --- units: the setting lives in Form1

void Ruler::redrawScale(units::Unit unit) {
    scale::drawScale(Image1->canvas(), Label1->font(), m_axis, unit, lengthOf(m_axis, *this),
                     Form1->pixelsPerInch(), layoutScale());
}

// A unit chosen on the visible ruler redraws the hidden one too, for its own length, so a
// turn shows a scale that agrees with the readout. The hidden ruler never calls back.
void Ruler::chooseUnit(units::Unit unit) {
    redrawScale(unit);
    Form1->setUnit(unit);
    Ruler& hidden = turned();
    if (!hidden.visible() && visible()) {
        hidden.chooseUnit(unit);
    }
}

// --- pointer and readouts

void Ruler::showReadoutLines(form::Label* unit, form::Label* desktop) {
    m_unitReadout = unit;
    m_desktopReadout = desktop;
}

void Ruler::followMouse(int mouse, Follow follow) {
    const int hairline = scale::hairlineOffset(layoutScale());
    if (mouse >= scaled(follow.threshold)) {
        setStart(m_axis, *Image5, mouse - hairline);
    }
    const int P = startOf(m_axis, *Image5);
    const long double measured =
        static_cast<long double>(P + hairline - scaled(scale::kZeroOffset)) * Form1->UnitFactor;
    const readout::Texts texts =
        readout::textsFor(m_axis, measured, Form1->UnitSuffix, measure::userDecimalSeparator(),
                          Form1->pixelsPerInch());
    Label1->setText(texts.main);
    if (m_desktopReadout && texts.desktop) {
        m_desktopReadout->setText(*texts.desktop);
    }
    const readout::Place place = readout::placeFor({
        .axis = m_axis,
        .pointer = P,
        .length = lengthOf(m_axis, *this),
        .mainSize = sizeOf(m_axis, *Label1),
        .unitSize = m_unitReadout ? m_unitReadout->height() : 0,
        .desktopSize = m_desktopReadout ? m_desktopReadout->height() : 0,
        .desktop = m_desktopReadout && texts.desktop,
        .flippedGap = follow.flippedGap,
        .cutUnit = follow.cutUnit,
        .layoutScale = layoutScale(),
    });
    setStart(m_axis, *Label1, place.main);
    // A line left unplaced keeps its text and place: it is hidden.
    if (m_unitReadout) {
        if (place.unit.start) {
            m_unitReadout->setText(texts.unit);
            setStart(m_axis, *m_unitReadout, *place.unit.start);
        }
        m_unitReadout->setVisible(place.unit.shown);
    }
    if (m_desktopReadout) {
        if (place.desktop.start) {
            setStart(m_axis, *m_desktopReadout, *place.desktop.start);
        }
        m_desktopReadout->setVisible(place.desktop.shown);
    }
}

// --- marks

void Ruler::Image5MouseUp(Component*, MouseButton Button, ShiftState, int, int) {
    if (Button != MouseButton::Right) {
        return;
    }
    form::Canvas& marks = Image11->canvas();
    marks.penColor = palette::kMarks;
    const int hairline = startOf(m_axis, *Image5) + scale::hairlineOffset(layoutScale());
    marks.line(point(m_axis, hairline, 0), point(m_axis, hairline, scaled(16)));
}

void Ruler::Image13Click(Component*) {
    form::Canvas& marks = Image11->canvas();
    marks.fillRect(QRect(0, 0, marks.width(), marks.height()));
}

// --- moving, resizing and turning

void Ruler::MoveForm(Component*, MouseButton, ShiftState, int, int) {
    releaseCapture();
    dragWithMouse();
}

void Ruler::Image2MouseDown(Component*, MouseButton Button, ShiftState, int X, int Y) {
    // Only the left button lengthens: only its press keeps the grip's hold on the mouse until
    // the release, wherever that happens, so no other button can leave a drag running.
    if (Button != MouseButton::Left) {
        return;
    }
    Resizing = true;
    ResizeStartPos = along(m_axis, X, Y);
    ResizeStartSize = lengthOf(m_axis, *this);
}

void Ruler::Image2MouseMove(Component*, ShiftState, int X, int Y) {
    highlightTwinOf(Image2);
    if (Resizing) {
        const int length = ResizeStartSize - ResizeStartPos + along(m_axis, X, Y);
        // Deliberately not clamped: a length of 350 design px or less is ignored, the last
        // one stays.
        if (length > scaled(350)) {
            setLength(m_axis, *this, length);
        }
    }
}

// The scale is redrawn for the new length in the current unit, the hidden ruler's with it.
void Ruler::Image2MouseUp(Component*, MouseButton, ShiftState, int, int) {
    Resizing = false;
    if (const auto unit = units::unitOfSuffix(Form1->UnitSuffix)) {
        chooseUnit(*unit);
    }
}

void Ruler::Image12Click(Component*) {
    Ruler& shown = turned();
    shown.show();
    hide();
    shown.setLeft(left());
    shown.setTop(top());
    // The corner gives way only where it would leave the turn or close button off every screen.
    form::keepInReach(shown, {shown.Image12, shown.Image3}, *this);
}

// --- hover highlighting

void Ruler::setvisiblefalse() {
    for (form::Picture* twin :
         {Image16, Image17, Image18, Image19, Image20, Image21, Image22, Image23, Image24}) {
        twin->setVisible(false);
    }
}

void Ruler::highlightTwinOf(const form::Picture* button) {
    setvisiblefalse();
    const auto link = std::find_if(m_twins.begin(), m_twins.end(),
                                   [button](const auto& twin) { return twin.first == button; });
    assert(link != m_twins.end() && "a button without a highlight twin");
    if (link != m_twins.end()) {
        link->second->setVisible(true);
    }
}

// --- opacity and the dialogs

void Ruler::FormMouseWheelDown(Component*, ShiftState, QPoint, bool&) {
    opacity::wheelTowardsUser();
}

void Ruler::FormMouseWheelUp(Component*, ShiftState, QPoint, bool&) {
    opacity::wheelAwayFromUser();
}

void Ruler::showTransparencyWindow() {
    form::showOpenedFrom(*dialogs::Form3, *this);
}

void Ruler::showAboutWindow() {
    form::showOpenedFrom(*dialogs::Form4, *this);
}

} // namespace ruler
