#include "WindowSet.h"

#include "Unit3.h"
#include "Unit4.h"
#include "form/process/Application.h"
#include "ruler/Dialogs.h"
#include "ruler/Unit1.h"
#include "ruler/Unit2.h"

void createWindowSet(form::Application& application) {
    application.createForm(Form1);
    // The vertical ruler and the dialogs are made when first used: a turn, a unit or
    // transparency change, or a dialog's button.
    application.createFormWhenNeeded(Form2);
    application.createFormWhenNeeded(Form3);
    application.createFormWhenNeeded(Form4);
    // The rulers' buttons reach the dialogs through their global references.
    dialogs::Form3.reachThrough([]() -> form::Form* { return ::Form3; });
    dialogs::Form4.reachThrough([]() -> form::Form* { return ::Form4; });
}
