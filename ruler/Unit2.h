#pragma once

#include "RulerRows.h"
#include "form/process/FormWhenNeeded.h"

// The vertical ruler: the horizontal one turned a quarter turn, with its strip down the left
// edge and its toolbar as a column. It keeps no unit of its own; it writes Form1's.
class TForm2 : public ruler::Ruler {
public:
    explicit TForm2(form::FormOwner& owner);

    // The readout's lines below the number.
    form::Label* Label2 = nullptr; // unit readout
    form::Label* Label3 = nullptr; // the desktop's pixels, where they differ from the device's

    static const form::WindowDescription<TForm2>& description();
    static const std::vector<ruler::Twin<TForm2>>& twins();

    void FormCreate(Component* Sender);
    // A close request to the vertical ruler ends the program.
    void FormCloseQuery(Component* Sender, bool& CanClose);

    // The readouts take no moves: the pointer waits until the mouse leaves them.
    void Image11MouseMove(Component*, ShiftState, int, int Y) {
        setvisiblefalse();
        followMouse(Y, {.cutUnit = readout::CutUnit::Shown});
    }
    void Image5MouseMove(Component*, ShiftState, int, int Y) {
        setvisiblefalse();
        followMouse(Image5->top() + Y, {.cutUnit = readout::CutUnit::Hidden});
    }

    void Shape1MouseMove(Component*, ShiftState, int, int) { setvisiblefalse(); }

    void Image15Click(Component*) { showTransparencyWindow(); }
    void Image24Click(Component*) { showAboutWindow(); }
};

extern form::FormWhenNeeded<TForm2> Form2;
