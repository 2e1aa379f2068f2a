#include "Scale.h"

#include "Palette.h"
#include "form/paint/Canvas.h"
#include "form/paint/Density.h"
#include "form/paint/Font.h"

#include <QStringList>
#include <cmath>
#include <map>
#include <tuple>

namespace scale {
namespace {

constexpr int kLabelPoints = 7;
constexpr long double kClassificationScale = 100000.0L;
constexpr long long kWhole = 100000;
constexpr long long kHalf = 50000;
constexpr long long kQuarter = 25000;

// Draws ticks and labels in strip terms: `along` the strip and `across` it from its edge.
class StripPen {
public:
    StripPen(form::Canvas& canvas, Axis axis, int layoutScale)
        : m_canvas(canvas), m_axis(axis), m_scale(layoutScale) {}

    // A tick of the design's `length` covers across coordinates 0 to length x scale - 1; it is
    // one pixel thick at any scale, since it marks one pixel.
    void tick(int position, int length) {
        m_canvas.line(point(position, 0), point(position, length * m_scale));
    }
    void label(int position, long long number) {
        m_canvas.textOut(point(position, kLabelAcross * m_scale), QString::number(number));
    }

private:
    QPoint point(int along, int across) const {
        return m_axis == Axis::AlongX ? QPoint(along, across) : QPoint(across, along);
    }

    form::Canvas& m_canvas;
    Axis m_axis;
    int m_scale;
};

// Lists the labels a scale would write on a layer `layerLength` pixels long, and draws
// nothing.
class LabelList {
public:
    explicit LabelList(int layerLength) : m_layerLength(layerLength) {}

    void tick(int, int) {}
    void label(int position, long long number) {
        if (position < m_layerLength) { // labels further on leave no trace
            m_texts.append(QString::number(number));
        }
    }
    const QStringList& texts() const { return m_texts; }

private:
    int m_layerLength;
    QStringList m_texts;
};

int pixelTickLength(int offset) {
    if (offset % 100 == 0) {
        return 10;
    }
    if (offset % 20 == 0) {
        return 7;
    }
    if (offset % 10 == 0) {
        return 5;
    }
    return 3;
}

// Offsets count device pixels from the zero tick at every layout scale: a tick every 2, a
// number every 100.
template <class Pen> void drawPixelScale(Pen& pen, int length, int layoutScale) {
    const int zero = kZeroOffset * layoutScale;
    for (int offset = 0; offset <= kLastPixelOffset * layoutScale; ++offset) {
        if (!(offset + 2 < length)) {
            continue;
        }
        if (offset % 2 == 0) {
            pen.tick(offset + zero, pixelTickLength(offset));
        }
        // Deliberately ten times the offset: the labels run far past the window's end and
        // the layer's edge clips them, so every layer carries "0" to "2900".
        if (offset % 10 == 0) {
            pen.label(10 * offset + zero, 10 * offset);
        }
    }
}

int unitTickLength(units::Unit unit, long long classified) {
    if (classified % kWhole == 0) {
        return 10;
    }
    if (classified % kHalf == 0) {
        return 7;
    }
    if (unit == units::Unit::Inches && classified % kQuarter == 0) {
        return 5;
    }
    return 3;
}

template <class Pen>
void drawUnitScale(Pen& pen, units::Unit unit, int length, int pixelsPerInch, int layoutScale) {
    const bool centimetres = unit == units::Unit::Centimetres;
    const long double step = centimetres ? units::kCentimetreStep : units::kInchStep;
    const long double ppi = pixelsPerInch;
    double x = 0.0;
    long long position = 0;
    do {
        const long long classified =
            std::llrint(static_cast<long double>(x) * kClassificationScale);
        const long double pixels = centimetres ? (ppi * x) / units::kCentimetresPerInch : ppi * x;
        position = std::llrint(pixels) + kZeroOffset * layoutScale;
        const int tickPosition = static_cast<int>(std::min<long long>(position, 1 << 30));
        pen.tick(tickPosition, unitTickLength(unit, classified));
        if (classified % kWhole == 0) {
            pen.label(tickPosition, std::llrint(x));
        }
        x = static_cast<double>(static_cast<long double>(x) + step);
        // The tick that first passes the window's end is still drawn, on purpose.
    } while (position <= length);
}

template <class Pen>
void drawScaleOf(Pen& pen, units::Unit unit, int length, int pixelsPerInch, int layoutScale) {
    if (unit == units::Unit::Pixels) {
        drawPixelScale(pen, length, layoutScale);
    } else {
        drawUnitScale(pen, unit, length, pixelsPerInch, layoutScale);
    }
}

// The largest size up to 7 points at which the ink of every label the layer can carry in
// `unit` lies within the strip's width. The labels are those of a ruler as long as the layer,
// so the size stays put when the ruler is lengthened or shortened.
int fittedLabelSize(QFont font, Axis axis, units::Unit unit, int layerLength, int stripWidth,
                    int pixelsPerInch, int layoutScale) {
    LabelList labels(layerLength);
    drawScaleOf(labels, unit, layerLength, pixelsPerInch, layoutScale);
    const auto reach = [&](int size) {
        font.setPixelSize(size);
        const QRect ink = form::inkOfTexts(font, labels.texts());
        return kLabelAcross * layoutScale + (axis == Axis::AlongX ? ink.bottom() : ink.right()) + 1;
    };
    return largestSizeThatFits(labelPixelSize(pixelsPerInch), stripWidth, reach);
}

// The labels' font: `readoutFont` unsmoothed, at fittedLabelSize.
QFont labelFont(const form::Canvas& canvas, const QFont& readoutFont, Axis axis, units::Unit unit,
                int pixelsPerInch, int layoutScale) {
    // Label pixels are either drawn or see-through: smoothing would blend them with the
    // white background and leave a pale fringe on the ruler.
    QFont font = form::crispFont(readoutFont);
    // Fitting measures every label the layer can carry, at several sizes where 7 points do
    // not fit, which can cost more than the redraw itself; the answer depends only on the key,
    // so a run fits each of its few scales once.
    using Scale = std::tuple<QString, Axis, units::Unit, int, int, int, int>;
    static std::map<Scale, int> fitted;
    const Scale scale{font.key(),      axis,       unit, pixelsPerInch, canvas.width(),
                      canvas.height(), layoutScale};
    auto found = fitted.find(scale);
    if (found == fitted.end()) {
        const bool alongX = axis == Axis::AlongX;
        const int size =
            fittedLabelSize(font, axis, unit, alongX ? canvas.width() : canvas.height(),
                            alongX ? canvas.height() : canvas.width(), pixelsPerInch, layoutScale);
        found = fitted.emplace(scale, size).first;
    }
    font.setPixelSize(found->second);
    return font;
}

} // namespace

int largestSizeThatFits(int wanted, int room, const std::function<int(int)>& reach) {
    if (reach(wanted) <= room) {
        return wanted;
    }
    int fits = 1; // the smallest there is, whether or not it fits
    int tooLarge = wanted;
    while (tooLarge - fits > 1) {
        const int size = fits + (tooLarge - fits) / 2;
        if (reach(size) <= room) {
            fits = size;
        } else {
            tooLarge = size;
        }
    }
    return fits;
}

int labelPixelSize(int pixelsPerInch) {
    return form::pixelsForPoints(kLabelPoints, pixelsPerInch);
}

void drawScale(form::Canvas& canvas, const QFont& readoutFont, Axis axis, units::Unit unit,
               int length, int pixelsPerInch, int layoutScale) {
    canvas.brushColor = palette::kLayerKey;
    canvas.fillRect(QRect(0, 0, canvas.width(), canvas.height()));
    canvas.font = labelFont(canvas, readoutFont, axis, unit, pixelsPerInch, layoutScale);
    canvas.fontColor = palette::kTicks;
    canvas.penColor = palette::kTicks;

    StripPen pen(canvas, axis, layoutScale);
    drawScaleOf(pen, unit, length, pixelsPerInch, layoutScale);
}

} // namespace scale
