#pragma once

#include "form/Form.h"
#include "form/WindowDescription.h"

using form::Component;

// The about window.
class TForm4 : public form::Form {
public:
    explicit TForm4(form::Application& application);

    static const form::WindowDescription<TForm4>& description();
};

extern TForm4* Form4;
