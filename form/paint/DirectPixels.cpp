#include "form/paint/DirectPixels.h"

#include <QPaintEngine>
#include <QPainter>
#include <QTransform>

namespace form {

DirectPixels::DirectPixels(const QPainter& painter, const QRect& area) {
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || painter.hasClipping() ||
        painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
        return;
    }
    const QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image) {
        return;
    }
    const auto* image = static_cast<const QImage*>(device);
    switch (image->format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        break; // an opaque 0xffRRGGBB pixel means the same in all three
    default:
        return;
    }
    // The device transform includes where a window's backing store places it and any
    // scaling for the screen: only whole-pixel moves are written directly.
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxTranslate || transform.dx() != qRound(transform.dx()) ||
        transform.dy() != qRound(transform.dy())) {
        return;
    }
    const QRect onImage = area.translated(qRound(transform.dx()), qRound(transform.dy()));
    if (!image->rect().contains(onImage)) {
        return;
    }
    // The painter's engine writes into these very bytes; asking the image for writable ones
    // would detach it from the engine if it were shared.
    m_stride = image->bytesPerLine();
    m_row0 = const_cast<uchar*>(image->constBits()) + onImage.top() * m_stride +
             static_cast<qsizetype>(onImage.left()) * 4;
}

} // namespace form
