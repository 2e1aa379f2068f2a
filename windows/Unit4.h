#pragma once

#include "form/controls/Label.h"
#include "form/controls/Picture.h"
#include "form/controls/TextBox.h"
#include "form/process/FormWhenNeeded.h"
#include "form/window/Form.h"
#include "form/window/WindowDescription.h"

using form::Component;
using form::ShiftState;

// The about window: the maker's logo, the product's name, a few lines on the program, and
// the maker's name and web address, which opens the maker's home page.
class TForm4 : public form::Form {
public:
    explicit TForm4(form::FormOwner& owner);

    static const form::WindowDescription<TForm4>& description();

    form::Picture* Image1 = nullptr; // the maker's logo
    form::Label* Label5 = nullptr;   // the maker's name
    form::Label* Label6 = nullptr;   // the maker's web address, a link
    form::Label* Label1 = nullptr;   // the name's first letter, white
    form::Label* Label9 = nullptr;   // the name's letter at x 552, white
    form::Label* Label8 = nullptr;   // the product's name after its first letter
    form::Label* Label7 = nullptr;   // the product's first letter, white
    form::TextBox* Memo1 = nullptr;  // the lines on the program

    void Label6Click(Component* Sender);
    void Label6MouseMove(Component* Sender, ShiftState Shift, int X, int Y);
    void FormMouseMove(Component* Sender, ShiftState Shift, int X, int Y);
};

extern form::FormWhenNeeded<TForm4> Form4;
