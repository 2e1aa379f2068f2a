#pragma once

#include <QColor>
#include <cstdint>

namespace form {

// Mouse buttons a control's press and release handlers are told about.
enum class MouseButton { Left, Right, Middle };

// The mouse buttons held down during a mouse event (after it, for a press or a release).
struct MouseButtons {
    bool left = false;
    bool right = false;
    bool middle = false;
    bool operator==(const MouseButtons&) const = default;
};

// Modifier keys held during a mouse event.
struct ShiftState {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool operator==(const ShiftState&) const = default;
};

// The cursors a control can show.
enum class Cursor { Arrow, Hand, SizeWE, SizeNS };

// Whether a picture leaves out its see-through colour when painted.
enum class Transparency { Opaque, Transparent };

// A label's text stays fixed at this edge when the text changes width; centred text is
// centred in the label's box.
enum class Alignment { Left, Right, Center };

// Whether a label breaks its text into lines at its box's width.
enum class Wrap { No, Yes };

// Whether a control's rectangle follows the window's client area.
enum class Align { None, Client };

enum class Visibility { Hidden, Visible };

// What the window system draws around a window.
enum class Frame {
    None,   // no title bar, no border
    Dialog, // title bar with a close box only, not resizable
};

// Colours are written as RGB triples; the constructor keeps the call sites readable.
constexpr QRgb rgb(int red, int green, int blue) {
    return 0xff000000u | (static_cast<QRgb>(red & 0xff) << 16) |
           (static_cast<QRgb>(green & 0xff) << 8) | static_cast<QRgb>(blue & 0xff);
}

constexpr QRgb kWhite = rgb(255, 255, 255);
constexpr QRgb kBlack = rgb(0, 0, 0);

// Anything that can raise an event: a form or one of its controls. Handlers are told which
// one raised theirs, though none of ours needs to know.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;
};

} // namespace form
