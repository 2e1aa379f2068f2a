#pragma once

#include <initializer_list>

// Keeping the windows of a program within the user's reach on the screens: the monitors, as
// the window system reports them (see ReachGeometry for the rules).
namespace form {

class Control;
class Form;

// For a form that was just placed: where any of `controls` (its own) lies off every screen,
// the form moves the least distance that brings them all onto the monitor that shows most of
// `cameFrom`; elsewhere it stays exactly where it was put. Does nothing on Wayland, where the
// compositor places windows.
void keepInReach(Form& form, std::initializer_list<const Control*> controls, const Form& cameFrom);

// Shows a dialog that a window on the screen, `opener`, opens. At its first showing a dialog
// whose place lies on no monitor comes up on the monitor that shows most of `opener`, moved as
// little as it takes to lie wholly on it; elsewhere, and at any later showing, it comes up as
// Form::show() puts it.
void showOpenedFrom(Form& dialog, const Form& opener);

// For a shown form, after the screens changed (a monitor removed, a screen made smaller): where
// its reachable parts (Form::reachableParts; the title bar of a framed form, a frameless form
// whole, when it names none) lie off every monitor, it moves by the shortest way that brings
// them onto one, as a turn does; elsewhere it stays.
void bringBackIntoReach(Form& form);

// For a form not shown yet: it keeps its place where it lies wholly on the screens, and
// otherwise moves to where it fits (a form longer than the screen to the screen's left or top
// edge).
void fitOnTheScreens(Form& form);

} // namespace form
