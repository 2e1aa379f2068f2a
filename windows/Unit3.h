#pragma once

#include "form/Form.h"
#include "form/FormWhenNeeded.h"
#include "form/Label.h"
#include "form/TrackBar.h"
#include "form/WindowDescription.h"

using form::Component;

// The transparency window: a slider that sets both rulers' opacity. It is not modal.
class TForm3 : public form::Form {
public:
    explicit TForm3(form::Application& application);

    static const form::WindowDescription<TForm3>& description();

    form::Label* Label1 = nullptr;
    form::TrackBar* TrackBar1 = nullptr;

    void FormActivate(Component* Sender);
    void TrackBar1Change(Component* Sender);
};

extern form::FormWhenNeeded<TForm3> Form3;
