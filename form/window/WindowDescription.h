#pragma once

#include "form/controls/Label.h"
#include "form/controls/Picture.h"
#include "form/controls/Shape.h"
#include "form/controls/TextBox.h"
#include "form/controls/TrackBar.h"
#include "form/paint/Font.h"
#include "form/window/Form.h"

#include <QImage>
#include <cassert>
#include <variant>
#include <vector>

namespace form {

// What each kind of control looks like, as a window description gives it.
struct ShapeLook {
    QRgb fill = kWhite;
    QRgb outline = kBlack;
};
struct PictureLook {
    const char* resource = nullptr; // a 24-bit picture; none for a canvas-backed picture
    Transparency transparency = Transparency::Opaque;
};
struct LabelRowLook {
    const char* text = ""; // UTF-8
    FontSpec font;
    QRgb color = kBlack;
    QRgb boxColor = kWhite;
    Transparency box = Transparency::Opaque;
    Alignment alignment = Alignment::Left;
    bool autoSize = true;
    Wrap wrap = Wrap::No;
    bool followsTheMouse = false; // see LabelLook
};
struct TextBoxLook {
    std::vector<const char*> lines; // UTF-8, each word-wrapped at the box's width
    FontSpec font;
    QRgb color = kBlack;
    QRgb background = kWhite;
};

// One control of a window description: its name, the form field that refers to it, its
// rectangle, look, cursor, tooltip, and the form's methods that handle its events.
template <class F> struct ControlRow {
    using Click = void (F::*)(Component*);
    using Mouse = void (F::*)(Component*, MouseButton, ShiftState, int, int);
    using Move = void (F::*)(Component*, ShiftState, int, int);

    const char* name;
    std::variant<Shape * F::*, Picture * F::*, Label * F::*, TextBox * F::*, TrackBar * F::*> field;
    QRect rect;
    std::variant<ShapeLook, PictureLook, LabelRowLook, TextBoxLook, TrackBarLook> look;
    Align align = Align::None;
    Visibility visibility = Visibility::Visible;
    Cursor cursor = Cursor::Arrow;
    const char* hint = nullptr; // UTF-8; none: no tooltip
    Click click = nullptr;
    Mouse press = nullptr;
    Move move = nullptr;
    Mouse release = nullptr;
    Click change = nullptr; // a track bar's change of position
};

// A whole window: its settings, its own handlers and its controls, bottom of the stack first.
template <class F> struct WindowDescription {
    using Notify = void (F::*)(Component*);
    using CloseQuery = void (F::*)(Component*, bool&);
    using MouseMove = void (F::*)(Component*, ShiftState, int, int);
    using Wheel = void (F::*)(Component*, ShiftState, QPoint, bool&);

    FormSettings settings;
    Notify onCreate = nullptr;
    CloseQuery onCloseQuery = nullptr;
    Notify onActivate = nullptr;
    MouseMove onMouseMove = nullptr;
    Wheel onMouseWheelDown = nullptr;
    Wheel onMouseWheelUp = nullptr;
    std::vector<ControlRow<F>> controls;
};

namespace detail {

template <class F, class Method> auto bind(F& form, Method method) {
    return [&form, method](auto&&... args) {
        (form.*method)(std::forward<decltype(args)>(args)...);
    };
}

template <class F, class Handler, class Method>
void bindIf(F& form, Handler& handler, Method method) {
    if (method) {
        handler = bind(form, method);
    }
}

// The font of a description as the form shows it: at its layout scale and density.
template <class F> QFont fontOf(const F& form, FontSpec described) {
    described.pixelSize = pixelSizeOnScreen(described, form.layoutScale(), form.pixelsPerInch());
    return makeFont(described);
}

template <class F> Control& createControl(F& form, const ControlRow<F>& row) {
    const QString name = QString::fromUtf8(row.name);
    const QRect rect = form.scaled(row.rect);
    const int scale = form.layoutScale();
    return std::visit(
        [&](const auto& look) -> Control& {
            using Look = std::decay_t<decltype(look)>;
            if constexpr (std::is_same_v<Look, ShapeLook>) {
                auto& shape = form.template addControl<Shape>(name, rect, look.fill, look.outline);
                form.*std::get<Shape * F::*>(row.field) = &shape;
                return shape;
            } else if constexpr (std::is_same_v<Look, PictureLook>) {
                auto& picture = form.template addControl<Picture>(name, rect);
                if (look.resource) {
                    picture.setPictureFile(QString::fromUtf8(look.resource), look.transparency,
                                           scale);
                }
                form.*std::get<Picture * F::*>(row.field) = &picture;
                return picture;
            } else if constexpr (std::is_same_v<Look, LabelRowLook>) {
                auto& label = form.template addControl<Label>(
                    name, rect,
                    LabelLook{fontOf(form, look.font), look.color, look.boxColor, look.box,
                              look.alignment, look.autoSize, look.wrap, look.followsTheMouse});
                label.setText(QString::fromUtf8(look.text));
                form.*std::get<Label * F::*>(row.field) = &label;
                return label;
            } else if constexpr (std::is_same_v<Look, TrackBarLook>) {
                auto& trackBar = form.template addControl<TrackBar>(name, rect, look);
                form.*std::get<TrackBar * F::*>(row.field) = &trackBar;
                if (row.change) {
                    trackBar.onChange = bind(form, row.change);
                }
                return trackBar;
            } else {
                QStringList lines;
                for (const char* line : look.lines) {
                    lines << QString::fromUtf8(line);
                }
                auto& box = form.template addControl<TextBox>(
                    name, rect, TextBoxStyle{fontOf(form, look.font), look.color, look.background});
                box.setLines(lines);
                form.*std::get<TextBox * F::*>(row.field) = &box;
                return box;
            }
        },
        row.look);
}

} // namespace detail

// Creates the controls of `description` on `form` in stack order, at the form's layout scale
// (places, sizes, pictures and fonts), sets the form's fields to them, and binds the form's
// handler methods.
template <class F> void build(F& form, const WindowDescription<F>& description) {
    detail::bindIf(form, form.formHandlers.create, description.onCreate);
    detail::bindIf(form, form.formHandlers.closeQuery, description.onCloseQuery);
    detail::bindIf(form, form.formHandlers.activate, description.onActivate);
    detail::bindIf(form, form.formHandlers.mouseMove, description.onMouseMove);
    detail::bindIf(form, form.formHandlers.wheelDown, description.onMouseWheelDown);
    detail::bindIf(form, form.formHandlers.wheelUp, description.onMouseWheelUp);
    for (const ControlRow<F>& row : description.controls) {
        assert(row.field.index() == row.look.index() &&
               "a control's field and look differ in kind");
        Control& control = detail::createControl(form, row);
        control.align = row.align;
        if (row.align == Align::Client) {
            control.setBounds(form.clientRect());
        }
        control.setVisible(row.visibility == Visibility::Visible);
        control.cursor = row.cursor;
        control.hint = row.hint ? QString::fromUtf8(row.hint) : QString();
        detail::bindIf(form, control.handlers.click, row.click);
        detail::bindIf(form, control.handlers.press, row.press);
        detail::bindIf(form, control.handlers.move, row.move);
        detail::bindIf(form, control.handlers.release, row.release);
    }
}

} // namespace form
