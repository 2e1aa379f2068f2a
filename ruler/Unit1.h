#pragma once

#include "RulerRows.h"

// The horizontal ruler, the program's main window. It also holds the unit setting and the
// master opacity that both rulers share.
class TForm1 : public ruler::Ruler {
public:
    explicit TForm1(form::FormOwner& owner);

    static const form::WindowDescription<TForm1>& description();
    static const std::vector<ruler::Twin<TForm1>>& twins();

    // The shared unit setting: the size of one screen pixel in the current unit, and the
    // unit's suffix, the only record of which unit is current.
    double UnitFactor = 1.0;
    QString UnitSuffix;

    // Writes the shared unit setting.
    void setUnit(units::Unit unit);

    void FormCreate(Component* Sender);

    // The pointer and the readout take the mouse only where they stick out past the strip's
    // end; the readout follows from one column further on.
    void Image1MouseMove(Component*, ShiftState, int X, int) {
        setvisiblefalse();
        followMouse(X, {.threshold = 10, .flippedGap = 5});
    }
    void Image5MouseMove(Component*, ShiftState, int X, int) {
        followMouse(Image5->left() + X, {.threshold = 10, .flippedGap = 0});
    }
    void Label1MouseMove(Component*, ShiftState, int X, int) {
        followMouse(Label1->left() + X, {.threshold = 11, .flippedGap = 0});
    }

    // The background's and the separators' moves clear the highlight.
    void visibling(Component*, ShiftState, int, int) { setvisiblefalse(); }

    void Image14Click(Component*) { showTransparencyWindow(); }
    void Image20Click(Component*) { showAboutWindow(); }
};

extern TForm1* Form1;
