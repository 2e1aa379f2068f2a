#pragma once

#include "form/paint/Density.h"
#include "form/process/ApplicationDescription.h"
#include "form/process/FormWhenNeeded.h"
#include "form/window/Form.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QApplication;

namespace form {

// The program's set of forms and its event loop. Forms are created in a fixed order; the
// first one created is the main form, and closing it ends the program. Closing any other
// form only hides it.
class Application final : public FormOwner {
public:
    // For the program: prepares the display so that one form pixel is one device pixel,
    // creates Qt's application object, gives it the program's names and icon, and reads the
    // screen's pixels per inch once. Of the command line only the program's name is used;
    // every argument is ignored. Where the program cannot run, it ends here with one of the
    // description's lines.
    Application(int& argc, char** argv, const ApplicationDescription& description);
    // For tests, under an existing Qt application object, with a given screen density.
    explicit Application(int pixelsPerInch);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Creates a form of type F, sets `reference` to it before the form's creation handler
    // runs (so the handler may use the reference), then runs that handler. The reference is
    // cleared again when the application destroys the form.
    template <class F> F& createForm(F*& reference) {
        auto form = std::make_unique<F>(*this);
        F& created = *form;
        reference = &created;
        m_forms.push_back({std::move(form), [&reference] {
                               reference = nullptr;
                           }});
        if (!m_mainForm) {
            m_mainForm = &created;
        }
        created.runCreateHandler();
        return created;
    }

    // Has `reference` make its form with createForm the first time it is used. Closing the
    // main form ends the program whether or not the form was ever made.
    template <class F> void createFormWhenNeeded(FormWhenNeeded<F>& reference) {
        reference.makeWith([this, &reference] {
            createForm(reference.slot());
            m_forms.back().clearReference = [&reference] {
                reference.forget();
            };
        });
        m_waiting.push_back([&reference] { reference.forget(); });
    }

    Form* mainForm() const { return m_mainForm; }
    int pixelsPerInch() const override { return m_pixelsPerInch; }
    int layoutScale() const override { return form::layoutScale(m_pixelsPerInch); }
    // Closing the main form ends the program; closing any other only hides it.
    void formClosed(const Form& form) override;

    // Shows the main form (where it fits, on a screen too small for its place) and processes
    // events until told to terminate; returns the exit code.
    int run();
    // Ends the event loop once the current event has been handled.
    void terminate();
    bool terminated() const { return m_terminated; }

    // Destroys the forms, last created first.
    void destroyForms();

private:
    struct OwnedForm {
        std::unique_ptr<Form> form;
        std::function<void()> clearReference;
    };

    // What Qt's application object is given as its command line; it keeps referring to both.
    std::string m_programName;
    int m_qtArgumentCount = 1;
    std::array<char*, 2> m_qtArguments = {nullptr, nullptr};
    std::unique_ptr<QApplication> m_qt;
    std::vector<OwnedForm> m_forms;
    std::vector<std::function<void()>> m_waiting; // forget the forms never made
    Form* m_mainForm = nullptr;
    int m_pixelsPerInch = 96;
    bool m_terminated = false;
};

} // namespace form
