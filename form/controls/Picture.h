#pragma once

#include "form/core/Control.h"
#include "form/paint/Canvas.h"
#include "form/paint/IndexedPixels.h"

#include <QImage>
#include <memory>
#include <optional>

namespace form {

// A picture control. It shows either a fixed picture or, once its canvas is first
// used, a bitmap of its own that handlers draw on. Drawn transparent, it leaves out every
// pixel of its see-through colour: the bottom-left pixel's colour for a fixed picture, white
// for a canvas bitmap.
class Picture : public Control {
public:
    Picture(ControlHost& owner, QString name, const QRect& bounds);
    ~Picture() override;

    void setPicture(const QImage& picture, Transparency transparency);
    // The same for a picture stored in a file or resource, which is read the first time
    // anything needs its pixels: a hidden window's pictures cost nothing at start. The
    // picture is shown at `scale` times its size (readPngAtScale).
    void setPictureFile(const QString& path, Transparency transparency, int scale = 1);

    // The drawing surface. The first call creates the bitmap at the control's size at that
    // moment, filled white; the bitmap never changes size afterwards.
    Canvas& canvas();
    bool hasBitmap() const { return !loaded().isNull(); }

    // The pixels the control shows: its fixed picture (Format_Indexed8 where it has at most 256
    // colours, else Format_RGB32) or its canvas bitmap
    // (Format_Mono while it holds two colours, then Format_Indexed8; its colour table in the
    // order colours were first drawn); null until either exists.
    const QImage& bitmap() const { return loaded(); }
    Transparency transparency() const { return m_transparency; }
    // How many drawing operations have touched the bitmap so far.
    long long drawCount() const { return m_drawCount; }
    QRgb transparentColor() const {
        loaded();
        return m_key;
    }

    void paint(QPainter& painter, const QRect& dirty) const override;
    QRect opaqueRect() const override;

private:
    void bitmapChanged(const QRect& rect);
    // The pixels, read from the picture's file first if that has not happened yet.
    const QImage& loaded() const;
    void refreshDisplay() const;
    void paintIndexed(QPainter& painter, QPoint at, QRect source) const;

    mutable QImage
        m_bitmap; // what is shown: a picture (8- or 32-bit) or a canvas bitmap (1- or 8-bit)
    mutable QString m_file; // where a fixed picture is still to be read from
    int m_fileScale = 1;    // and at which scale
    Transparency m_transparency = Transparency::Opaque;
    mutable QRgb m_key = kWhite;
    std::unique_ptr<Canvas> m_canvas;
    long long m_drawCount = 0;

    // For a transparent 32-bit picture, a premultiplied copy with the see-through colour at alpha
    // 0, brought up to date lazily in the rectangle that drawing has touched since.
    mutable QImage m_display;
    mutable QRect m_stale;
    // For a fixed 8-bit picture drawn transparent, the stretches of each row that show.
    mutable std::optional<ShownStretches> m_stretches;
};

} // namespace form
