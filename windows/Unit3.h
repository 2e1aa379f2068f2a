#pragma once

#include "form/controls/Label.h"
#include "form/controls/TrackBar.h"
#include "form/process/FormWhenNeeded.h"
#include "form/window/Form.h"
#include "form/window/WindowDescription.h"

using form::Component;

// The transparency window: a slider that sets both rulers' opacity. It is not modal.
class TForm3 : public form::Form {
public:
    explicit TForm3(form::FormOwner& owner);

    static const form::WindowDescription<TForm3>& description();

    form::Label* Label1 = nullptr;
    form::TrackBar* TrackBar1 = nullptr;

    void FormActivate(Component* Sender);
    void TrackBar1Change(Component* Sender);
};

extern form::FormWhenNeeded<TForm3> Form3;
