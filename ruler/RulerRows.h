#pragma once

#include "Palette.h"
#include "Ruler.h"
#include "form/WindowDescription.h"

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
    const char* picture; // drawn with the button's transparency
    form::Visibility visibility = form::Visibility::Hidden;
    const char* hint = nullptr;                          // none: the button's
    typename form::ControlRow<F>::Click click = nullptr; // none: the button's
    Moves moves = Moves::None;
};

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
