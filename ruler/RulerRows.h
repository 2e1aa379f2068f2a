#pragma once

#include "Palette.h"
#include "Ruler.h"
#include "form/window/WindowDescription.h"

#include <algorithm>
#include <cassert>
#include <vector>

// The parts of the two rulers' window descriptions that both write the same way.
namespace ruler {

constexpr form::PictureLook transparent(const char* resource) {
    return {resource, form::Transparency::Transparent};
}
constexpr form::PictureLook opaque(const char* resource) {
    return {resource, form::Transparency::Opaque};
}

// 8 points at the screen's density, within the 11 px row the design gives the readouts: 11 px
// at 96 to 144 dpi, 21 at 192, 32 at 288.
inline const form::FontSpec kReadoutFont{
    .family = "Verdana", .pixelSize = 11, .weight = form::Weight::Bold, .points = 8};

// A ruler's window: frameless, above other windows, translucent, at `bounds` in the design;
// created, and the wheel sets the opacity, alike in both.
template <class F> form::WindowDescription<F> rulerWindow(QRect bounds) {
    return {.settings = {.title = QStringLiteral("Zumeko"),
                         .frame = form::Frame::None,
                         .bounds = bounds,
                         .color = palette::kBackground,
                         .stayOnTop = true,
                         .alphaBlend = 200},
            .onCreate = &F::FormCreate,
            .onMouseWheelDown = &F::FormMouseWheelDown,
            .onMouseWheelUp = &F::FormMouseWheelUp};
}

// The background, which fills the window and moves it when pressed.
template <class F> form::ControlRow<F> background(typename form::ControlRow<F>::Move move) {
    return {.name = "Shape1",
            .field = &F::Shape1,
            .rect = {},
            .look = form::ShapeLook{palette::kBackground, palette::kOutline},
            .align = form::Align::Client,
            .press = &F::MoveForm,
            .move = move};
}

// One of the strip's two layers, the scale and the marks: a canvas as large as the strip.
template <class F> struct StripLayer {
    QRect rect;
    form::Cursor cursor;
    typename form::ControlRow<F>::Move move;
    typename form::ControlRow<F>::Mouse release = nullptr;
};
template <class F>
form::ControlRow<F> stripLayer(const char* name, form::Picture* F::* field,
                               const StripLayer<F>& layer) {
    return {.name = name,
            .field = field,
            .rect = layer.rect,
            .look = form::PictureLook{},
            .cursor = layer.cursor,
            .press = &F::MoveForm,
            .move = layer.move,
            .release = layer.release};
}

// What a toolbar button does: its handlers, for its click and the mouse.
template <class F> struct Handlers {
    typename form::ControlRow<F>::Click click = nullptr;
    typename form::ControlRow<F>::Mouse press = nullptr;
    typename form::ControlRow<F>::Move move = nullptr;
    typename form::ControlRow<F>::Mouse release = nullptr;
};

// A toolbar button: a picture under the hand cursor.
template <class F>
form::ControlRow<F> toolButton(const char* name, form::Picture* F::* field, QRect rect,
                               form::PictureLook look, const char* hint, const Handlers<F>& on) {
    return {.name = name,
            .field = field,
            .rect = rect,
            .look = look,
            .cursor = form::Cursor::Hand,
            .hint = hint,
            .click = on.click,
            .press = on.press,
            .move = on.move,
            .release = on.release};
}

// The toolbar's buttons that both rulers have, each at the ruler's own place and with the
// ruler's own picture.
template <class F> form::ControlRow<F> banner(QRect rect, const char* picture) {
    return toolButton<F>("Image4", &F::Image4, rect, transparent(picture), nullptr,
                         {.click = &F::Image4Click});
}
template <class F> form::ControlRow<F> closeButton(QRect rect, const char* picture) {
    return toolButton<F>("Image3", &F::Image3, rect, transparent(picture), "Zavřít okno",
                         {.click = &F::Image3Click, .move = &F::Image3MouseMove});
}
template <class F> form::ControlRow<F> resizeGrip(QRect rect, const char* picture) {
    return toolButton<F>(
        "Image2", &F::Image2, rect, transparent(picture), "Změnit velikost okna",
        {.press = &F::Image2MouseDown, .move = &F::Image2MouseMove, .release = &F::Image2MouseUp});
}
template <class F> form::ControlRow<F> eraserButton(QRect rect, const char* picture) {
    return toolButton<F>("Image13", &F::Image13, rect, transparent(picture), "Smazat značky",
                         {.click = &F::Image13Click, .move = &F::Image13MouseMove});
}
// The turn button names the ruler it turns to; the vertical one deliberately keeps the arrow.
template <class F>
form::ControlRow<F> turnButton(QRect rect, const char* picture, const char* hint,
                               form::Cursor cursor = form::Cursor::Hand) {
    form::ControlRow<F> row =
        toolButton<F>("Image12", &F::Image12, rect, opaque(picture), hint,
                      {.click = &F::Image12Click, .move = &F::Image12MouseMove});
    row.cursor = cursor;
    return row;
}
// The transparency and the about button stand in another order on each ruler, each under
// the other's name there; the about button has no click of its own, only its twin opens the
// about window.
template <class F>
form::ControlRow<F> transparencyButton(const char* name, form::Picture* F::* field, QRect rect,
                                       const char* picture, const Handlers<F>& on) {
    return toolButton<F>(name, field, rect, opaque(picture), "Nastavit průhlednost pravítka", on);
}
template <class F>
form::ControlRow<F> aboutButton(const char* name, form::Picture* F::* field, QRect rect,
                                const char* picture, const char* hint,
                                typename form::ControlRow<F>::Move move) {
    return toolButton<F>(name, field, rect, opaque(picture), hint, {.move = move});
}
// A unit button: its click and move handlers are those of its unit.
template <class F>
form::ControlRow<F> unitButton(units::Unit unit, QRect rect, const char* picture,
                               const char* hint = nullptr) {
    const form::PictureLook look = transparent(picture);
    switch (unit) {
    case units::Unit::Centimetres:
        return toolButton<F>("Image7", &F::Image7, rect, look, hint,
                             {.click = &F::Image7Click, .move = &F::Image7MouseMove});
    case units::Unit::Inches:
        return toolButton<F>("Image10", &F::Image10, rect, look, hint,
                             {.click = &F::Image10Click, .move = &F::Image10MouseMove});
    case units::Unit::Pixels:
        break;
    }
    return toolButton<F>("Image6", &F::Image6, rect, look, hint,
                         {.click = &F::Image6Click, .move = &F::Image6MouseMove});
}
// The pointer moves the window when pressed and leaves a mark where the right button is let go.
template <class F>
form::ControlRow<F> pointer(QRect rect, const char* picture, form::Cursor cursor) {
    return {.name = "Image5",
            .field = &F::Image5,
            .rect = rect,
            .look = transparent(picture),
            .cursor = cursor,
            .press = &F::MoveForm,
            .move = &F::Image5MouseMove,
            .release = &F::Image5MouseUp};
}

// Whether a highlight twin runs its button's press, move and release handlers as well as its
// click: the resize grips' twins do, so that a drag on them resizes.
enum class Moves { None, Button };

// A highlight twin: the white picture of a toolbar button, shown over it while the mouse is on
// the button. It lies exactly over its button and has the button's cursor, hint and click;
// the row says only what differs.
template <class F> struct Twin {
    const char* name;
    form::Picture* F::* field;
    form::Picture* F::* button;
    const char* picture;        // drawn with the button's transparency
    const char* hint = nullptr; // none: the button's
    form::Visibility visibility = form::Visibility::Hidden;
    typename form::ControlRow<F>::Click click = nullptr; // none: the button's
    Moves moves = Moves::None;
};

// A twin that runs its button's press, move and release handlers as well.
template <class F> Twin<F> carryingMoves(Twin<F> twin) {
    twin.moves = Moves::Button;
    return twin;
}

// Appends the rows of `twins`, in their order, to `controls`, which holds their buttons.
template <class F>
void appendTwins(std::vector<form::ControlRow<F>>& controls, const std::vector<Twin<F>>& twins) {
    for (const Twin<F>& twin : twins) {
        const auto button = std::find_if(controls.begin(), controls.end(), [&](const auto& row) {
            const auto* field = std::get_if<form::Picture * F::*>(&row.field);
            return field && *field == twin.button;
        });
        assert(button != controls.end() && "a twin's button comes before it");
        const auto& look = std::get<form::PictureLook>(button->look);
        const bool carries = twin.moves == Moves::Button;
        controls.push_back({.name = twin.name,
                            .field = twin.field,
                            .rect = button->rect,
                            .look = form::PictureLook{twin.picture, look.transparency},
                            .visibility = twin.visibility,
                            .cursor = button->cursor,
                            .hint = twin.hint ? twin.hint : button->hint,
                            .click = twin.click ? twin.click : button->click,
                            .press = carries ? button->press : nullptr,
                            .move = carries ? button->move : nullptr,
                            .release = carries ? button->release : nullptr});
    }
}

// Builds `form` from its description and tells it which button each of its twins lies over.
template <class F> void build(F& form) {
    form::build(form, F::description());
    Ruler::TwinLinks links;
    for (const Twin<F>& twin : F::twins()) {
        links.emplace_back(form.*twin.button, form.*twin.field);
    }
    form.linkTwins(std::move(links));
}

} // namespace ruler
