#pragma once

#include "form/core/Types.h"

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <optional>

namespace form {

class Form;

// The native top-level window behind a Form. It turns Qt's events into the form's terms and
// keeps every Qt window-system detail (flags, cursors, tooltips) on this side.
class FormWindow final : public QWidget {
public:
    FormWindow(Form& form, Qt::WindowFlags flags);

    void showCursor(Cursor cursor);
    // Has the form turn its controls' pending changes into repaints before the next paint.
    void scheduleFlush();

    // Shows the window at `alpha` (of 255) by painting its pixels with that alpha, for
    // window systems that cannot blend a whole window (Wayland). The first call must come
    // before the window is shown: only then can it get pixels with an alpha channel.
    void paintOpacity(std::uint8_t alpha);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void press(QMouseEvent* event, bool secondOfDoubleClick);

    Form& m_form;
    Cursor m_cursor = Cursor::Arrow;
    bool m_flushScheduled = false;
    bool m_handlingInput = false;
    bool m_flushAfterInput = false;
    std::optional<std::uint8_t> m_paintedAlpha;
    QImage m_layer; // the form's opaque pixels, kept between paints when the alpha is painted
};

} // namespace form
