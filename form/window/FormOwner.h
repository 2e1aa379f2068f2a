#pragma once

namespace form {

class Form;

// What a form asks of the program that owns it: the screen's density, read once for every
// form, and to hear that a form was closed (the program decides what that ends).
class FormOwner {
public:
    // The screen's logical pixels per inch, as read once when the program started.
    virtual int pixelsPerInch() const = 0;
    // The whole factor every form's 96-dpi layout is drawn at (form::layoutScale).
    virtual int layoutScale() const = 0;
    // `form` agreed to close and closed.
    virtual void formClosed(const Form& form) = 0;

protected:
    FormOwner() = default;
    FormOwner(const FormOwner&) = default;
    FormOwner& operator=(const FormOwner&) = default;
    ~FormOwner() = default;
};

} // namespace form
