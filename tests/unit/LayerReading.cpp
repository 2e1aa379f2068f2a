/*
 * Turns the pixels of a strip layer into values a test can compare. Tick reading walks the strip
 * position by position and measures the run of one colour inward from the edge; label reading
 * draws the same text on a plain image and works from that drawing. Both use coordinates along and
 * across the strip, so one code path serves horizontal and vertical rulers.
 */
#include "LayerReading.h"

#include "form/paint/Font.h"

#include <QPainter>

namespace reading {
namespace {

// Alpha is forced to opaque so that only RGB counts; a colour compared with the result must have
// alpha 0xff too.
QRgb pixelAt(const QImage& layer, Axis axis, int along, int across) {
    const int x = axis == Axis::AlongX ? along : across;
    const int y = axis == Axis::AlongX ? across : along;
    return layer.pixel(x, y) | 0xff000000u;
}

// The longer side is taken as the strip's direction, so the axis given to ticksOf must be that
// side.
int lengthOf(const QImage& layer) {
    return std::max(layer.width(), layer.height());
}

} // namespace

Tick tickAt(const QImage& layer, Axis axis, QRgb colour, int position, int scale) {
    int length = 0;
    // The cap keeps label ink out of the run: at scale 2 a tick ends at 20 at the latest, and
    // labels start at 22.
    while (length < 10 * scale && pixelAt(layer, axis, position, length) == colour) {
        ++length;
    }
    return {position, length};
}

std::vector<Tick> ticksOf(const QImage& layer, Axis axis, QRgb colour, int scale) {
    std::vector<Tick> ticks;
    for (int position = 0; position < lengthOf(layer); ++position) {
        const Tick tick = tickAt(layer, axis, colour, position, scale);
        if (tick.length > 0) {
            ticks.push_back(tick);
        }
    }
    return ticks;
}

std::vector<QPoint> labelInk(Axis axis, int position, const QString& text, int pixels, int scale) {
    const QFont font = form::crispFont(form::makeFont({"Verdana", pixels, form::Weight::Bold}));
    const QFontMetrics metrics(font);
    const int margin = metrics.height(); // for ink that reaches past the text's cell
    QImage alone(metrics.horizontalAdvance(text) + 2 * margin, metrics.height() + 2 * margin,
                 QImage::Format_RGB32);
    alone.fill(Qt::white);
    {
        QPainter painter(&alone);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // drawText takes the baseline, hence the ascent; the cell's top left corner lands on
        // (margin, margin).
        painter.drawText(margin, margin + metrics.ascent(), text);
    }
    const int across = 11 * scale;
    const QPoint corner =
        axis == Axis::AlongX ? QPoint(position, across) : QPoint(across, position);
    std::vector<QPoint> ink;
    for (int y = 0; y < alone.height(); ++y) {
        for (int x = 0; x < alone.width(); ++x) {
            if ((alone.pixel(x, y) | 0xff000000u) != 0xffffffffu) {
                // Taking the margin off again puts the cell's corner at `corner`; ink left of or
                // above the cell gets smaller coordinates, possibly negative ones.
                ink.push_back(corner + QPoint(x - margin, y - margin));
            }
        }
    }
    return ink;
}

bool hasLabel(const QImage& layer, Axis axis, int position, const QString& text, int pixels,
              int scale) {
    QImage expected(layer.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    const QFont font = form::crispFont(form::makeFont({"Verdana", pixels, form::Weight::Bold}));
    const QFontMetrics metrics(font);
    const int across = 11 * scale;
    const QPoint corner =
        axis == Axis::AlongX ? QPoint(position, across) : QPoint(across, position);
    {
        QPainter painter(&expected);
        painter.setFont(font);
        painter.setPen(QColor(240, 193, 88));
        painter.drawText(corner.x(), corner.y() + metrics.ascent(), text);
    }
    // Only the part of the cell inside the layer is compared, so a label cut by the layer's end
    // can still match.
    const QRect cell = QRect(corner, QSize(metrics.horizontalAdvance(text), metrics.height()))
                           .intersected(layer.rect());
    bool anyInk = false;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QRgb want = expected.pixel(x, y) | 0xff000000u;
            if ((layer.pixel(x, y) | 0xff000000u) != want) {
                return false;
            }
            anyInk = anyInk || want != 0xffffffffu;
        }
    }
    // A cell that is blank in both images, or empty after clipping, is no label.
    return anyInk;
}

// Gives "10:10 12:3 " for ticks of length 10 at 10 and 3 at 12, for use in failure messages.
QString describe(const std::vector<Tick>& ticks) {
    QString text;
    for (const Tick& tick : ticks) {
        text += QString::number(tick.position) + QLatin1Char(':') + QString::number(tick.length) +
                QLatin1Char(' ');
    }
    return text;
}

} // namespace reading
