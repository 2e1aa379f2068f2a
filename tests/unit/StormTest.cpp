// An event storm: a seeded random driver feeds both rulers and both dialogs mouse moves,
// presses and releases of every button, clicks on every toolbar control, odd wheel deltas,
// resize drags to absurd lengths, turns, and the dialogs' slider, keys and link; after every
// event it checks what must always hold. ZUMEKO_STORM_EVENTS sets the number of events
// (100000 by default), ZUMEKO_STORM_SEED replays a run.
#include "MouseDriver.h"
#include "UrlRecorder.h"
#include "WindowSet.h"

#include <QKeyEvent>
#include <QSlider>
#include <gtest/gtest.h>
#include <random>

namespace {

// Compared with a layer's pixels as they stand, alpha included, so a tick has to be fully opaque
// to count. kMark is compared only after the alpha bits are forced on.
constexpr QRgb kTick = 0xfff0c158;
constexpr QRgb kMark = 0xfff4f4f4;

// Drives the windows one event at a time. step() and fault() must alternate: step() notes whether
// its event may draw marks, and fault() reads that note and then stores the new draw counts for
// the next comparison.
class Storm {
public:
    explicit Storm(std::uint64_t seed) : m_random(seed) {}

    // One random event; returns what it was, for the failure message.
    std::string step();
    // What must hold after any event; returns the first fault found, or nothing.
    std::string fault();

private:
    // Both ends are included, and low must not exceed high. Each call draws from m_random, so
    // adding, dropping or reordering calls changes what a given seed replays.
    int number(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(m_random);
    }
    bool chance(int percent) { return number(1, 100) <= percent; }
    form::Form& visibleRuler() {
        return Form1->visible() ? static_cast<form::Form&>(*Form1)
                                : static_cast<form::Form&>(*Form2);
    }
    form::MouseButton anyButton() { return static_cast<form::MouseButton>(number(0, 2)); }
    // Aims at a random control 40 times in 100, since uniform points would seldom hit the small
    // ones. The other points reach 60 pixels beyond the form on each side, so events outside the
    // window occur too.
    QPoint somewhere(form::Form& form) {
        if (chance(40) && !form.controls().empty()) {
            const auto& control = form.controls()[static_cast<size_t>(
                number(0, static_cast<int>(form.controls().size()) - 1))];
            // Clipping keeps the points between -100 and 3899 however long the control is. An
            // empty intersection has no valid range for number() and falls through to the uniform
            // choice.
            const QRect r = control->boundsRect() & QRect(-100, -100, 4000, 4000);
            if (!r.isEmpty()) {
                return {number(r.left(), r.right()), number(r.top(), r.bottom())};
            }
        }
        return {number(-60, form.width() + 60), number(-60, form.height() + 60)};
    }
    Qt::MouseButtons held() const {
        Qt::MouseButtons buttons;
        for (form::MouseButton b : m_held) {
            buttons |= mouse::qtButton(b);
        }
        return buttons;
    }
    std::string rulerEvent();
    std::string dialogEvent();
    std::string resizeDrag();
    std::string click(form::Form& form, QPoint at);

    std::mt19937_64 m_random;
    // Buttons now down, each at most once, because a press of a held button is skipped. Clicks and
    // resize drags press and release within one step and never enter it.
    std::vector<form::MouseButton> m_held;
    // The ruler that got the latest press. The release goes there too, unless a turn has hidden it
    // meanwhile.
    form::Form* m_pressedOn = nullptr;
    bool m_marksMayChange = false;
    // Set at each left press and read at the left release, which may come many events later and at
    // another point.
    bool m_leftPressedEraser = false;
    // Draw counts of the marks layers at the last fault(), Form1 first. Starting from zero means
    // the windows must come up with marks layers not yet drawn on.
    long long m_marks[2] = {0, 0};
    std::string m_lastUnit = " px";
};

// The close buttons and their twins end the program: the storm never presses them.
bool isEraser(const form::Form& form, const form::Control* control) {
    if (!control) {
        return false;
    }
    // The twin's name depends on the ruler, so the form is told apart by its address. On Form2,
    // "Image19" is not taken for the eraser.
    const QLatin1String twin(&form == Form1 ? "Image19" : "Image21");
    return control->name() == QLatin1String("Image13") || control->name() == twin;
}

bool isCloseControl(const form::Form& form, const form::Control* control) {
    if (!control) {
        return false;
    }
    const QString& name = control->name();
    const QLatin1String twin(&form == Form1 ? "Image17" : "Image22");
    return name == QLatin1String("Image3") || name == twin;
}

std::string describe(const char* what, QPoint at) {
    return std::string(what) + " at " + std::to_string(at.x()) + "," + std::to_string(at.y());
}

std::string Storm::click(form::Form& form, QPoint at) {
    mouse::move(form, at);
    mouse::press(form, at);
    mouse::release(form, at);
    return describe("click", at);
}

// Presses up to 17 pixels into the grip and drags it so that the ruler would reach the target
// length. The targets lie far outside the allowed lengths on purpose; fault() then checks that the
// ruler stayed within them.
std::string Storm::resizeDrag() {
    form::Form& form = visibleRuler();
    const bool vertical = &form == Form2;
    const int grip = vertical ? Form2->Image2->top() : Form1->Image2->left();
    const int pressAlong = number(0, 17);
    const int target = number(-10000, 40000);
    const int startLength = vertical ? form.height() : form.width();
    // The pointer has to travel target minus startLength from where it pressed. With length 658,
    // target 1000 and a press at 5, moveAlong is 347, which is 342 pixels further on.
    const int moveAlong = target - startLength + pressAlong;
    // Both points count from the grip's place before the drag, read once above, so they keep one
    // origin although the grip moves with the ruler's end.
    const auto at = [&](int along) {
        return vertical ? QPoint(50, grip + along) : QPoint(grip + along, 50);
    };
    const form::MouseButton button = chance(70) ? form::MouseButton::Left : anyButton();
    mouse::move(form, at(pressAlong));
    mouse::press(form, at(pressAlong), button);
    mouse::move(form, at(moveAlong), mouse::qtButton(button));
    mouse::release(form, at(moveAlong), button);
    return "resize drag towards length " + std::to_string(target);
}

// Of 100 draws, 45 are moves, 15 presses, 15 releases, 7 wheel turns, 10 toolbar clicks and 8
// resize drags. A draw that is impossible just now returns "no event" instead of drawing again,
// and still counts as a step.
std::string Storm::rulerEvent() {
    form::Form& form = visibleRuler();
    const int kind = number(0, 99);
    if (kind < 45) {
        const QPoint at = somewhere(form);
        mouse::move(form, at, held());
        return describe("move", at);
    }
    if (kind < 60) {
        const form::MouseButton button = anyButton();
        if (std::find(m_held.begin(), m_held.end(), button) != m_held.end()) {
            return "no event";
        }
        const QPoint at = somewhere(form);
        if (isCloseControl(form, form.controlAt(at))) {
            return "no event";
        }
        m_held.push_back(button);
        m_pressedOn = &form;
        if (button == form::MouseButton::Left) {
            m_leftPressedEraser = isEraser(form, form.controlAt(at));
        }
        // chance() comes first, so every press draws a number here, whatever its button. A
        // double-click press leaves the button in m_held like a plain one, and a later release
        // event lets it go.
        if (chance(10) && button == form::MouseButton::Left) {
            mouse::doubleClickPress(form, at);
            return describe("double-click press", at);
        }
        mouse::press(form, at, button);
        return describe("press", at);
    }
    if (kind < 75) {
        if (m_held.empty()) {
            return "no event";
        }
        // Any held button may go first, so releases need not follow the order of the presses.
        const form::MouseButton button =
            m_held[static_cast<size_t>(number(0, static_cast<int>(m_held.size()) - 1))];
        // Removed before the event is built: Qt's release event lists the buttons still down,
        // without the one released, and held() supplies that list.
        m_held.erase(std::find(m_held.begin(), m_held.end(), button));
        form::Form& target = m_pressedOn && m_pressedOn->visible() ? *m_pressedOn : form;
        const QPoint at = somewhere(target);
        // A right release may leave a mark; a left release may end a click on the eraser.
        m_marksMayChange = button == form::MouseButton::Right ||
                           (button == form::MouseButton::Left && m_leftPressedEraser);
        QMouseEvent event(QEvent::MouseButtonRelease, QPointF(at),
                          QPointF(target.window()->mapToGlobal(at)), mouse::qtButton(button),
                          held(), Qt::NoModifier);
        // sendEvent returns only after the handlers have run, so fault() sees the outcome of this
        // release.
        QCoreApplication::sendEvent(target.window(), &event);
        return describe("release", at);
    }
    if (kind < 82) {
        const int delta = number(1, 600) * (chance(50) ? 1 : -1);
        mouse::wheel(form, somewhere(form), delta);
        return "wheel " + std::to_string(delta);
    }
    if (!m_held.empty()) {
        return "no event"; // clicks and drags below need the buttons up
    }
    if (kind < 92) {
        // A click on a toolbar control or its twin, as a user makes it.
        std::vector<form::Control*> toolbar;
        for (const auto& control : form.controls()) {
            const QString& name = control->name();
            // The scale layer (Image1), the marks layer (Image11) and the pointer (Image5) share
            // the name prefix but are no buttons. At least one control must remain, or the index
            // below has no valid range.
            if (name.startsWith(QLatin1String("Image")) && name != QLatin1String("Image1") &&
                name != QLatin1String("Image11") && name != QLatin1String("Image5") &&
                !isCloseControl(form, control.get())) {
                toolbar.push_back(control.get());
            }
        }
        form::Control* control =
            toolbar[static_cast<size_t>(number(0, static_cast<int>(toolbar.size()) - 1))];
        // A short ruler may cut a control off, so the click goes to the centre of the part inside
        // the window.
        const QRect r = control->boundsRect() & form.clientRect();
        if (r.isEmpty()) {
            return "no event";
        }
        if (isCloseControl(form, form.controlAt(r.center()))) {
            return "no event"; // a close button lies over it here
        }
        const QString name = control->name();
        m_marksMayChange = name == QLatin1String("Image13") || name == QLatin1String("Image19") ||
                           name == QLatin1String("Image21");
        return click(form, r.center()) + " (" + name.toStdString() + ")";
    }
    return resizeDrag();
}

// Runs only while no button is held. Kinds 0 to 6 have one action each; 7 to 9 share the default,
// so three in ten events are mouse events on the about window.
std::string Storm::dialogEvent() {
    const int kind = number(0, 9);
    QSlider* slider = Form3->TrackBar1->slider();
    switch (kind) {
    case 0:
        Form3->show();
        // Called directly, so the handler runs in this step whether or not the window system
        // activates the window.
        Form3->FormActivate(Form3);
        return "show transparency window";
    case 1:
        Form3->close();
        return "close transparency window";
    case 2:
        Form4->show();
        return "show about window";
    case 3:
        Form4->close();
        return "close about window";
    case 4: {
        // Whatever the position, fault() expects both rulers to have the same opacity afterwards,
        // and at least 20.
        const int position = number(-100, 400);
        Form3->TrackBar1->setPosition(position);
        return "slider to " + std::to_string(position);
    }
    case 5: {
        const Qt::Key keys[] = {Qt::Key_Left,     Qt::Key_Right, Qt::Key_PageUp,
                                Qt::Key_PageDown, Qt::Key_Home,  Qt::Key_End};
        QKeyEvent press(QEvent::KeyPress, keys[number(0, 5)], Qt::NoModifier);
        QCoreApplication::sendEvent(slider, &press);
        return "slider key";
    }
    case 6:
        Form3->FormActivate(Form3);
        return "activate transparency window";
    default: {
        const QPoint at(number(-20, 660), number(-20, 220));
        if (chance(20)) {
            return click(*Form4, at) + " on the about window";
        }
        mouse::move(*Form4, at);
        return describe("move over the about window", at);
    }
    }
}

std::string Storm::step() {
    // Cleared before each event, so that only a right release, a left release after a press on the
    // eraser, or a toolbar click on the eraser can permit drawing.
    m_marksMayChange = false;
    const std::string what = chance(90) || !m_held.empty() ? rulerEvent() : dialogEvent();
    // Only about one step in twenty handles the queued events, so several changes can pile up
    // before a repaint.
    if (chance(5)) {
        QCoreApplication::processEvents(); // paint what changed
    }
    return what;
}

// Tells the unit from the second tick, at 96 pixels per inch: the zero tick is at 10 and the next
// at 12 for pixels, 14 for centimetres, 16 for inches. Pixel ticks also stand at 14 and 16, so 12
// must be tested first. The strings match UnitSuffix, leading space included.
const char* unitShownBy(const QImage& layer, bool alongY) {
    auto tickAt = [&](int position) {
        return (alongY ? layer.pixel(0, position) : layer.pixel(position, 0)) == kTick;
    };
    if (tickAt(12)) {
        return " px";
    }
    if (tickAt(14)) {
        return " cm";
    }
    return tickAt(16) ? " inch" : "none";
}

// The checks below cover both rulers, the hidden one too, since a turn can bring it up at any time
// and it must already agree in unit and opacity.
std::string Storm::fault() {
    if (Form1->visible() == Form2->visible()) {
        return "not exactly one ruler is visible";
    }
    if (Form1->Image5->left() < 5 || Form2->Image5->top() < 5) {
        return "a pointer stands before the zero tick";
    }
    if (Form1->alphaBlendValue() != Form2->alphaBlendValue() || Form1->alphaBlendValue() < 20) {
        return "opacities " + std::to_string(Form1->alphaBlendValue()) + " and " +
               std::to_string(Form2->alphaBlendValue());
    }
    const std::string unit = Form1->UnitSuffix.toStdString();
    if (unit != " px" && unit != " cm" && unit != " inch") {
        return "unit suffix '" + unit + "'";
    }
    if (unitShownBy(Form1->Image1->bitmap(), false) != unit ||
        unitShownBy(Form2->Image1->bitmap(), true) != unit) {
        return std::string("scales show ") + unitShownBy(Form1->Image1->bitmap(), false) + " and " +
               unitShownBy(Form2->Image1->bitmap(), true) + " for" + unit;
    }
    if (Form1->width() < 351 || Form1->width() > form::Form::kMaxLength || Form2->height() < 351 ||
        Form2->height() > form::Form::kMaxLength) {
        return "lengths " + std::to_string(Form1->width()) + " and " +
               std::to_string(Form2->height());
    }
    // Comparing draw counts is cheap enough for every event, and it notices drawing that leaves
    // the pixels as they were. The pixels themselves are read by marksFault().
    const long long marks[2] = {Form1->Image11->drawCount(), Form2->Image11->drawCount()};
    if (!m_marksMayChange && (marks[0] != m_marks[0] || marks[1] != m_marks[1])) {
        return "a marks layer was drawn on by something else than a right release or the eraser";
    }
    m_marks[0] = marks[0];
    m_marks[1] = marks[1];
    for (form::Form* form : {static_cast<form::Form*>(Form1), static_cast<form::Form*>(Form2)}) {
        int lit = 0;
        for (const auto& control : form->controls()) {
            // Drops the five letters of "Image": "Image19" gives 19. The prefix is tested as well,
            // because another five-letter name with a number from 16 to 24 would otherwise count.
            const int number = control->name().mid(5).toInt();
            lit += control->name().startsWith(QLatin1String("Image")) && number >= 16 &&
                   number <= 24 && control->visible();
        }
        if (lit > 1) {
            return "more than one highlight twin shown";
        }
    }
    return {};
}

// What a marks layer may hold: white, and the marks' colour only within 16 px of its edge.
std::string marksFault(const form::Picture* marks, bool alongY) {
    // A layer without a bitmap holds no marks, so there is nothing to check.
    if (!marks->hasBitmap()) {
        return {};
    }
    const QImage& bitmap = marks->bitmap();
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            // Forcing the alpha on compares the colours alone. A kMark pixel passes at 15 across
            // and fails at 16; white passes everywhere.
            const QRgb p = bitmap.pixel(x, y) | 0xff000000u;
            const int across = alongY ? x : y;
            if (p != 0xffffffffu && (p != kMark || across >= 16)) {
                return "stray pixel on a marks layer at " + std::to_string(x) + "," +
                       std::to_string(y);
            }
        }
    }
    return {};
}

// An unset, empty or non-numeric variable gives the fallback. Zero is a valid number, so
// ZUMEKO_STORM_EVENTS=0 runs no events at all.
std::uint64_t envNumber(const char* name, std::uint64_t fallback) {
    bool ok = false;
    const qulonglong value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

TEST(EventStorm, InvariantsHoldAfterEveryEvent) {
    const std::uint64_t seed = envNumber("ZUMEKO_STORM_SEED", std::random_device{}());
    const std::uint64_t events = envNumber("ZUMEKO_STORM_EVENTS", 100000);
    std::printf("event storm: %llu events, seed %llu\n", static_cast<unsigned long long>(events),
                static_cast<unsigned long long>(seed));
    // Declared before the windows, so it is destroyed after them and is there for as long as they
    // are.
    UrlRecorder browser;
    WindowSet windows;
    windows.start();
    Storm storm(seed);
    for (std::uint64_t i = 0; i < events; ++i) {
        const std::string what = storm.step();
        std::string fault = storm.fault();
        // Reading every pixel is too slow for each event, so the layers are scanned at events 0,
        // 2000, 4000 and so on: 50 times in a run of 100000.
        if (fault.empty() && i % 2000 == 0) {
            fault = marksFault(Form1->Image11, false);
            fault = fault.empty() ? marksFault(Form2->Image11, true) : fault;
        }
        // Stops at the first fault, as later events would only build on the broken state. The seed
        // in the message repeats the run up to this event.
        ASSERT_TRUE(fault.empty()) << fault << " after event #" << i << " (" << what
                                   << "); replay with ZUMEKO_STORM_SEED=" << seed;
        ASSERT_FALSE(windows.application().terminated())
            << "after event #" << i << " (" << what << ")";
    }
}

} // namespace
