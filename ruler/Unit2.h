#pragma once

#include "Units.h"
#include "form/controls/Label.h"
#include "form/controls/Picture.h"
#include "form/controls/Shape.h"
#include "form/process/FormWhenNeeded.h"
#include "form/window/Form.h"
#include "form/window/WindowDescription.h"

using form::Component;
using form::MouseButton;
using form::ShiftState;

// The vertical ruler: the horizontal one turned a quarter turn, with its strip down the left
// edge and its toolbar as a column. It keeps no unit of its own; it writes Form1's.
class TForm2 : public form::Form {
public:
    explicit TForm2(form::FormOwner& owner);

    static const form::WindowDescription<TForm2>& description();

    // The resize drag.
    bool Resizing = false;
    int ResizeStartPos = 0;
    int ResizeStartSize = 0;

    // Controls, bottom of the stack first.
    form::Shape* Shape1 = nullptr;    // background
    form::Picture* Image1 = nullptr;  // scale layer
    form::Picture* Image4 = nullptr;  // banner
    form::Picture* Image6 = nullptr;  // pixel button
    form::Picture* Image8 = nullptr;  // separator
    form::Picture* Image7 = nullptr;  // centimetre button
    form::Picture* Image9 = nullptr;  // separator
    form::Picture* Image10 = nullptr; // inch button
    form::Picture* Image3 = nullptr;  // close button
    form::Picture* Image2 = nullptr;  // resize grip
    form::Picture* Image11 = nullptr; // marks layer
    form::Picture* Image5 = nullptr;  // pointer
    form::Picture* Image12 = nullptr; // turn button
    form::Picture* Image13 = nullptr; // eraser button
    form::Picture* Image15 = nullptr; // transparency button
    form::Label* Label1 = nullptr;    // readout: the number
    form::Picture* Image14 = nullptr; // about button
    form::Picture* Image16 = nullptr; // highlight twins, Image16 to Image24
    form::Picture* Image17 = nullptr;
    form::Picture* Image18 = nullptr;
    form::Picture* Image19 = nullptr;
    form::Picture* Image20 = nullptr;
    form::Picture* Image21 = nullptr;
    form::Picture* Image22 = nullptr;
    form::Picture* Image23 = nullptr;
    form::Picture* Image24 = nullptr;
    form::Label* Label2 = nullptr; // unit readout
    form::Label* Label3 = nullptr; // the desktop's pixels, where they differ from the device's

    // Start-up and closing.
    void FormCreate(Component* Sender);
    void FormCloseQuery(Component* Sender, bool& CanClose);
    void Image3Click(Component* Sender);

    // Units.
    void Image6Click(Component* Sender);
    void Image7Click(Component* Sender);
    void Image10Click(Component* Sender);

    // Pointer and readouts.
    void Image11MouseMove(Component* Sender, ShiftState Shift, int X, int Y);
    void Image5MouseMove(Component* Sender, ShiftState Shift, int X, int Y);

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
    void Shape1MouseMove(Component* Sender, ShiftState Shift, int X, int Y);
    void Image10MouseMove(Component* Sender, ShiftState Shift, int X, int Y);
    void Image7MouseMove(Component* Sender, ShiftState Shift, int X, int Y);
    void Image6MouseMove(Component* Sender, ShiftState Shift, int X, int Y);
    void Image12MouseMove(Component* Sender, ShiftState Shift, int X, int Y);
    void Image13MouseMove(Component* Sender, ShiftState Shift, int X, int Y);
    void Image15MouseMove(Component* Sender, ShiftState Shift, int X, int Y);
    void Image3MouseMove(Component* Sender, ShiftState Shift, int X, int Y);
    void Image14MouseMove(Component* Sender, ShiftState Shift, int X, int Y);

    // Opacity, the transparency window and the about window.
    void FormMouseWheelDown(Component* Sender, ShiftState Shift, QPoint MousePos, bool& Handled);
    void FormMouseWheelUp(Component* Sender, ShiftState Shift, QPoint MousePos, bool& Handled);
    void Image15Click(Component* Sender);
    void Image24Click(Component* Sender);
    void Image4Click(Component* Sender);

private:
    enum class BottomEdge { Ignore, HideCutUnit };

    void redrawScale(units::Unit unit);
    void followMouse(int y, BottomEdge bottomEdge);
    void showDesktopPixelsBelow(const form::Label& above, bool shown, BottomEdge bottomEdge);
    void highlight(form::Picture* twin);
};

extern form::FormWhenNeeded<TForm2> Form2;
