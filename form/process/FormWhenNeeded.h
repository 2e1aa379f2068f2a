#pragma once

#include <functional>

namespace form {

// The global reference to a form that is made the first time it is used, not at the
// program's start: the hidden vertical ruler and the dialogs cost start-up time and memory
// for windows many sessions never open. It reads like a pointer to the form (->, *, and it
// converts to one); any such use makes the form first, which takes well under a frame.
template <class F> class FormWhenNeeded {
public:
    F* operator->() { return &made(); }
    F& operator*() { return made(); }
    operator F*() { return m_form ? m_form : &made(); }

    // Whether the form exists; a question that does not make it.
    bool exists() const { return m_form != nullptr; }

    // For the application: how to make the form, and the slot it fills.
    void makeWith(std::function<void()> make) { m_make = std::move(make); }
    F*& slot() { return m_form; }
    void forget() {
        m_form = nullptr;
        m_make = nullptr;
    }

private:
    F& made() {
        if (!m_form && m_make) {
            std::function<void()> make = std::move(m_make);
            m_make = nullptr;
            make();
        }
        return *m_form;
    }

    F* m_form = nullptr;
    std::function<void()> m_make;
};

} // namespace form
