#pragma once

#include "Units.h"
#include "form/controls/Label.h"
#include "form/controls/Picture.h"
#include "form/controls/Shape.h"
#include "form/window/Form.h"
#include "form/window/WindowDescription.h"

using form::Component;
using form::MouseButton;
using form::ShiftState;

// The horizontal ruler, the program's main window. It also holds the unit setting and the
// master opacity that both rulers share.
class TForm1 : public form::Form {
public:
    explicit TForm1(form::FormOwner& owner);

    static const form::WindowDescription<TForm1>& description();

    // The shared unit setting: the size of one screen pixel in the current unit, and the
    // unit's suffix, the only record of which unit is current.
    double UnitFactor = 1.0;
    QString UnitSuffix;

    // The resize drag.
    bool Resizing = false;
    int ResizeStartPos = 0;
    int ResizeStartSize = 0;

    // Controls, bottom of the stack first.
    form::Shape* Shape1 = nullptr;    // background
    form::Picture* Image1 = nullptr;  // scale layer
    form::Label* Label1 = nullptr;    // readout
    form::Picture* Image3 = nullptr;  // close button
    form::Picture* Image2 = nullptr;  // resize grip
    form::Picture* Image4 = nullptr;  // banner
    form::Picture* Image5 = nullptr;  // pointer
    form::Picture* Image6 = nullptr;  // pixel button
    form::Picture* Image7 = nullptr;  // centimetre button
    form::Picture* Image8 = nullptr;  // separator
    form::Picture* Image9 = nullptr;  // separator
    form::Picture* Image10 = nullptr; // inch button
    form::Picture* Image11 = nullptr; // marks layer
    form::Picture* Image12 = nullptr; // turn button
    form::Picture* Image13 = nullptr; // eraser button
    form::Picture* Image14 = nullptr; // transparency button
    form::Picture* Image15 = nullptr; // about button
    form::Picture* Image16 = nullptr; // highlight twins, Image16 to Image24
    form::Picture* Image17 = nullptr;
    form::Picture* Image18 = nullptr;
    form::Picture* Image19 = nullptr;
    form::Picture* Image20 = nullptr;
    form::Picture* Image21 = nullptr;
    form::Picture* Image22 = nullptr;
    form::Picture* Image23 = nullptr;
    form::Picture* Image24 = nullptr;

    // Start-up and closing.
    void FormCreate(Component* Sender);
    void Image3Click(Component* Sender);

    // Units: each redraws the scale and sets the shared unit.
    void Image6Click(Component* Sender);
    void Image7Click(Component* Sender);
    void Image10Click(Component* Sender);

    // Pointer and readout.
    void Image1MouseMove(Component* Sender, ShiftState Shift, int X, int Y);
    void Image5MouseMove(Component* Sender, ShiftState Shift, int X, int Y);
    void Label1MouseMove(Component* Sender, ShiftState Shift, int X, int Y);

    // Marks.
    void Image5MouseUp(Component* Sender, MouseButton Button, ShiftState Shift, int X, int Y);
    void Image13Click(Component* Sender);

    // Moving, resizing and turning.
    void MoveForm(Component* Sender, MouseButton Button, ShiftState Shift, int X, int Y);
    void Image2MouseDown(Component* Sender, MouseButton Button, ShiftState Shift, int X, int Y);
    void Image2MouseMove(Component* Sender, ShiftState Shift, int X, int Y);
    void Image2MouseUp(Component* Sender, MouseButton Button, ShiftState Shift, int X, int Y);
    void Image12Click(Component* Sender);

    // Hover highlighting.
    void setvisiblefalse();
    void visibling(Component* Sender, ShiftState Shift, int X, int Y);
    void Image6MouseMove(Component* Sender, ShiftState Shift, int X, int Y);
    void Image7MouseMove(Component* Sender, ShiftState Shift, int X, int Y);
    void Image10MouseMove(Component* Sender, ShiftState Shift, int X, int Y);
    void Image12MouseMove(Component* Sender, ShiftState Shift, int X, int Y);
    void Image13MouseMove(Component* Sender, ShiftState Shift, int X, int Y);
    void Image14MouseMove(Component* Sender, ShiftState Shift, int X, int Y);
    void Image15MouseMove(Component* Sender, ShiftState Shift, int X, int Y);
    void Image3MouseMove(Component* Sender, ShiftState Shift, int X, int Y);

    // Opacity, the transparency window and the about window.
    void FormMouseWheelDown(Component* Sender, ShiftState Shift, QPoint MousePos, bool& Handled);
    void FormMouseWheelUp(Component* Sender, ShiftState Shift, QPoint MousePos, bool& Handled);
    void Image14Click(Component* Sender);
    void Image20Click(Component* Sender);
    void Image4Click(Component* Sender);

    // Writes the shared unit setting.
    void setUnit(units::Unit unit);

private:
    void redrawScale(units::Unit unit);
    void followMouse(int x, int threshold, int flippedGap);
    void highlight(form::Picture* twin);
};

extern TForm1* Form1;
