#pragma once

#include "form/Form.h"
#include "form/WindowDescription.h"

using form::Component;

// The transparency window: a slider that sets both rulers' opacity.
class TForm3 : public form::Form {
public:
    explicit TForm3(form::Application& application);

    static const form::WindowDescription<TForm3>& description();
};

extern TForm3* Form3;
