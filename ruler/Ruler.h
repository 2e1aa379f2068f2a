#pragma once

#include "Readout.h"
#include "Scale.h"
#include "Units.h"
#include "form/controls/Label.h"
#include "form/controls/Picture.h"
#include "form/controls/Shape.h"
#include "form/window/Form.h"

#include <utility>
#include <vector>

using form::Component;
using form::MouseButton;
using form::ShiftState;

namespace ruler {

// What both rulers are and do, written once along the ruler's axis: the horizontal ruler
// (TForm1) runs along x, the vertical one (TForm2) along y. The handlers both have under one
// name are here; each ruler's own handlers forward to the protected part.
class Ruler : public form::Form {
public:
    // The resize drag.
    bool Resizing = false;
    int ResizeStartPos = 0;  // the mouse along the ruler at the press, in the grip's terms
    int ResizeStartSize = 0; // the ruler's length at the press

    // The controls both rulers have; each ruler's description gives their stack order.
    form::Shape* Shape1 = nullptr;    // background
    form::Picture* Image1 = nullptr;  // scale layer
    form::Picture* Image11 = nullptr; // marks layer
    form::Picture* Image5 = nullptr;  // pointer
    form::Label* Label1 = nullptr;    // readout (along y: the number)
    form::Picture* Image2 = nullptr;  // resize grip
    form::Picture* Image3 = nullptr;  // close button
    form::Picture* Image4 = nullptr;  // banner
    form::Picture* Image6 = nullptr;  // pixel button
    form::Picture* Image7 = nullptr;  // centimetre button
    form::Picture* Image8 = nullptr;  // separator
    form::Picture* Image9 = nullptr;  // separator
    form::Picture* Image10 = nullptr; // inch button
    form::Picture* Image12 = nullptr; // turn button
    form::Picture* Image13 = nullptr; // eraser button
    form::Picture* Image14 = nullptr; // transparency (along x) or about (along y) button
    form::Picture* Image15 = nullptr; // about (along x) or transparency (along y) button
    form::Picture* Image16 = nullptr; // highlight twins, Image16 to Image24
    form::Picture* Image17 = nullptr;
    form::Picture* Image18 = nullptr;
    form::Picture* Image19 = nullptr;
    form::Picture* Image20 = nullptr;
    form::Picture* Image21 = nullptr;
    form::Picture* Image22 = nullptr;
    form::Picture* Image23 = nullptr;
    form::Picture* Image24 = nullptr;

    // Closing and the banner.
    void Image3Click(Component*);
    void Image4Click(Component*);

    // Units: each redraws this ruler's scale, the hidden ruler's too, and sets the unit.
    void Image6Click(Component*) { chooseUnit(units::Unit::Pixels); }
    void Image7Click(Component*) { chooseUnit(units::Unit::Centimetres); }
    void Image10Click(Component*) { chooseUnit(units::Unit::Inches); }

    // Marks.
    void Image5MouseUp(Component*, MouseButton Button, ShiftState, int, int);
    void Image13Click(Component*);

    // Moving, resizing and turning.
    void MoveForm(Component*, MouseButton, ShiftState, int, int);
    void Image2MouseDown(Component*, MouseButton Button, ShiftState, int X, int Y);
    void Image2MouseMove(Component*, ShiftState, int X, int Y);
    void Image2MouseUp(Component*, MouseButton, ShiftState, int, int);
    void Image12Click(Component*);

    // Hover highlighting: each button's move handler shows that button's twin.
    void setvisiblefalse();
    void Image3MouseMove(Component*, ShiftState, int, int) { highlightTwinOf(Image3); }
    void Image6MouseMove(Component*, ShiftState, int, int) { highlightTwinOf(Image6); }
    void Image7MouseMove(Component*, ShiftState, int, int) { highlightTwinOf(Image7); }
    void Image10MouseMove(Component*, ShiftState, int, int) { highlightTwinOf(Image10); }
    void Image12MouseMove(Component*, ShiftState, int, int) { highlightTwinOf(Image12); }
    void Image13MouseMove(Component*, ShiftState, int, int) { highlightTwinOf(Image13); }
    void Image14MouseMove(Component*, ShiftState, int, int) { highlightTwinOf(Image14); }
    void Image15MouseMove(Component*, ShiftState, int, int) { highlightTwinOf(Image15); }

    // Opacity.
    void FormMouseWheelDown(Component*, ShiftState, QPoint, bool&);
    void FormMouseWheelUp(Component*, ShiftState, QPoint, bool&);

    // Which button each highlight twin lies over, for the hover handlers; set once built.
    using TwinLinks = std::vector<std::pair<const form::Picture*, form::Picture*>>;
    void linkTwins(TwinLinks links) { m_twins = std::move(links); }

protected:
    Ruler(form::FormOwner& owner, const form::FormSettings& settings, scale::Axis axis);

    // The other ruler: the one a turn shows, and the one hidden while this one shows.
    Ruler& turned();

    void redrawScale(units::Unit unit);
    void chooseUnit(units::Unit unit);

    // The rules that differ between the handlers that move the pointer.
    struct Follow {
        int threshold = 10; // the hairline follows from this window position on, design px
        int flippedGap = 5; // along x: design px a flipped readout keeps clear of the pointer
        readout::CutUnit cutUnit = readout::CutUnit::Shown; // along y
    };
    // Brings the pointer's hairline under window position `mouse` along the axis, when that
    // is at least the threshold, then writes the readouts for the pointer's place, in device
    // pixels from the zero tick, and sets them beside the pointer.
    void followMouse(int mouse, Follow follow);
    // Along y the unit and the desktop's pixels have labels of their own.
    void showReadoutLines(form::Label* unit, form::Label* desktop);

    void showTransparencyWindow();
    void showAboutWindow();

private:
    void highlightTwinOf(const form::Picture* button);

    scale::Axis m_axis;
    form::Label* m_unitReadout = nullptr;
    form::Label* m_desktopReadout = nullptr;
    TwinLinks m_twins;
};

} // namespace ruler
