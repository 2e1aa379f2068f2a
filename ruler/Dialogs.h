#pragma once

#include "form/window/Form.h"

// What the rulers know of the two dialogs: for each, a reference of the dialog's own name
// through which their buttons show it (`Form3->show()`), seeing it only as a window.
//
// The dialogs live in the windows library, the layer above this one: the transparency window
// sets the rulers' opacity, so it must know the rulers. Were the rulers to name the dialogs'
// classes or global references in turn, each library would need the other, a cycle that
// static libraries link only when one is listed twice on the link line. So this library
// declares the references and holds them, and the window set (windows/WindowSet.cpp), which
// makes all four windows, points each one at the dialog's real global reference. Every use
// goes through that reference, so a dialog is still made only when it is first shown, and a
// destroyed one is never reached. (The maker's home page, which the rulers' banner and the
// about window both open, lives in this library for the same reason.)
namespace dialogs {

class DialogReference {
public:
    // How to reach the dialog: a function that returns its global reference, making the
    // dialog first when it does not exist yet.
    using Reach = form::Form* (*)();

    void reachThrough(Reach reach) { m_reach = reach; }

    // The dialog, as a window; only after the window set has been made.
    form::Form* operator->() const { return m_reach(); }
    form::Form& operator*() const { return *m_reach(); }

private:
    Reach m_reach = nullptr;
};

extern DialogReference Form3; // the transparency window
extern DialogReference Form4; // the about window

} // namespace dialogs
