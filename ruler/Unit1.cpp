#include "Unit1.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(form::FormOwner& owner) : Ruler(owner, description().settings, scale::Axis::AlongX) {
    ruler::build(*this);
    // What must stay on a monitor when the screens change: the turn and close buttons, as
    // after a turn.
    setReachableParts({Image12, Image3});
}

void TForm1::FormCreate(Component*) {
    redrawScale(units::Unit::Pixels);
    setUnit(units::Unit::Pixels); // the vertical ruler does not exist yet: nothing to sync
}

void TForm1::setUnit(units::Unit unit) {
    UnitFactor = units::unitFactor(unit, pixelsPerInch());
    UnitSuffix = units::suffixOf(unit);
}
