#include "Unit2.h"

#include "Unit1.h"

form::FormWhenNeeded<TForm2> Form2;

TForm2::TForm2(form::FormOwner& owner) : Ruler(owner, description().settings, scale::Axis::AlongY) {
    ruler::build(*this);
    // What must stay on a monitor when the screens change: the turn and close buttons, as
    // after a turn.
    setReachableParts({Image12, Image3});
    showReadoutLines(Label2, Label3);
}

void TForm2::FormCreate(Component*) {
    Form2->setWidth(scaled(67));
    Form2->Image6Click(Form2); // neither ruler is visible yet, so only this scale is drawn
}

void TForm2::FormCloseQuery(Component*, bool& CanClose) {
    Form1->close();
    CanClose = true;
}
