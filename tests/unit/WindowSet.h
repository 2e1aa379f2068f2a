#pragma once

#include "form/process/Application.h"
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

// Runs a ruler's handler of `unit`, as a click on that unit's button of the ruler does.
inline void clickUnit(bool vertical, units::Unit unit) {
    switch (unit) {
    case units::Unit::Pixels:
        vertical ? Form2->Image6Click(Form2) : Form1->Image6Click(Form1);
        break;
    case units::Unit::Centimetres:
        vertical ? Form2->Image7Click(Form2) : Form1->Image7Click(Form1);
        break;
    case units::Unit::Inches:
        vertical ? Form2->Image10Click(Form2) : Form1->Image10Click(Form1);
        break;
    }
}
