#pragma once

#include "form/Application.h"
#include "ruler/Unit1.h"
#include "ruler/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "windows/WindowSet.h"

#include <memory>

// The program's four windows, created as at start, for a screen of the given density.
// Destroying it destroys the windows and clears their global references.
class WindowSet {
public:
    explicit WindowSet(int pixelsPerInch = 96)
        : m_application(std::make_unique<form::Application>(pixelsPerInch)) {
        createWindowSet(*m_application);
    }
    // Shows the main window, as the program does when its event loop starts.
    void start() { Form1->show(); }
    form::Application& application() { return *m_application; }

private:
    std::unique_ptr<form::Application> m_application;
};
