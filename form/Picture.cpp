#include "Picture.h"

#include "DirectPixels.h"
#include "PictureFile.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace form {
namespace {

// A picture of at most 256 colours, as the palette's pictures are, kept at a byte a pixel with
// its exact colours in a table; any other picture stays 32-bit.
QImage compact(const QImage& picture) {
    const QImage full = picture.convertToFormat(QImage::Format_RGB32);
    if (full.isNull()) {
        return full;
    }
    QImage indexed(full.size(), QImage::Format_Indexed8);
    QList<QRgb> table;
    // Pictures come in runs of one colour (more so scaled up): the last colour found is
    // tried before the table is searched.
    QRgb last = 0;
    qsizetype lastIndex = -1;
    for (int y = 0; y < full.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(full.constScanLine(y));
        uchar* to = indexed.scanLine(y);
        for (int x = 0; x < full.width(); ++x) {
            if (lastIndex < 0 || from[x] != last) {
                lastIndex = table.indexOf(from[x]);
                if (lastIndex < 0) {
                    if (table.size() == 256) {
                        return full;
                    }
                    lastIndex = table.size();
                    table.append(from[x]);
                }
                last = from[x];
            }
            to[x] = static_cast<uchar>(lastIndex);
        }
    }
    indexed.setColorTable(table);
    return indexed;
}

// The four pixels each half byte of a 1-bit row stands for, the leftmost its highest bit.
using NibblePixels = std::array<std::array<QRgb, 4>, 16>;

NibblePixels nibblePixels(QRgb off, QRgb on) {
    NibblePixels pixels{};
    for (std::size_t nibble = 0; nibble < pixels.size(); ++nibble) {
        for (std::size_t bit = 0; bit < 4; ++bit) {
            pixels[nibble][bit] = (nibble & (0x8u >> bit)) ? on : off;
        }
    }
    return pixels;
}

// Turns `count` pixels of a 1-bit row, from column `first`, into 32-bit ones: whole bytes as
// two copies of four pixels each, a ruler's ticks every other pixel as fast as blank bytes.
void expandBits(const uchar* row, int first, int count, const NibblePixels& pixels, QRgb* to) {
    const auto one = [&](int column) {
        const bool set = row[column >> 3] & (0x80u >> (column & 7));
        return set ? pixels[0xf][0] : pixels[0][0];
    };
    int x = 0;
    for (; x < count && ((first + x) & 7) != 0; ++x) {
        to[x] = one(first + x);
    }
    for (; x + 8 <= count; x += 8) {
        const uchar byte = row[(first + x) >> 3];
        std::memcpy(to + x, pixels[byte >> 4].data(), sizeof(pixels[0]));
        std::memcpy(to + x + 4, pixels[byte & 0xfu].data(), sizeof(pixels[0]));
    }
    for (; x < count; ++x) {
        to[x] = one(first + x);
    }
}

// Sets `on` in `to` for every set bit of a 1-bit row from column `first` on, `count` columns;
// clear bits leave their pixels as they are. Blank bytes cost a test, inked ones a step per set
// bit.
void writeSetBits(const uchar* row, int first, int count, QRgb on, QRgb* to) {
    const auto writeByte = [&](int index, unsigned byte) {
        QRgb* const eight = to + (index * 8 - first);
        while (byte != 0) {
            const int bit = std::countl_zero(static_cast<uchar>(byte)); // 0: the leftmost pixel
            eight[bit] = on;
            byte &= ~(0x80u >> bit);
        }
    };
    const int last = first + count - 1;
    const int firstByte = first >> 3;
    const int lastByte = last >> 3;
    // The first and last bytes may hold columns on either side of the range.
    const unsigned fromFirst = 0xffu >> (first & 7);
    const unsigned toLast = (0xffu << (7 - (last & 7))) & 0xffu;
    if (firstByte == lastByte) {
        writeByte(firstByte, row[firstByte] & fromFirst & toLast);
        return;
    }
    writeByte(firstByte, row[firstByte] & fromFirst);
    for (int index = firstByte + 1; index < lastByte; ++index) {
        if (row[index] != 0) {
            writeByte(index, row[index]);
        }
    }
    writeByte(lastByte, row[lastByte] & toLast);
}

// Writes the pixels of `source` of a 1- or 8-bit bitmap into `target` in the colours of
// `shown`, leaving out those shown as 0 (see-through).
void writeShown(const QImage& bitmap, const QRect& source, const std::array<QRgb, 256>& shown,
                const DirectPixels& target) {
    const bool bits = bitmap.depth() == 1;
    for (int y = 0; y < source.height(); ++y) {
        const uchar* from = bitmap.constScanLine(source.top() + y);
        QRgb* to = target.row(y);
        if (bits && shown[0] == 0u) {
            if (shown[1] != 0u) {
                writeSetBits(from, source.left(), source.width(), shown[1], to);
            }
            continue;
        }
        for (int x = 0; x < source.width(); ++x) {
            const int column = source.left() + x;
            const std::size_t index =
                bits ? ((from[column >> 3] >> (7 - (column & 7))) & 1u) : from[column];
            if (shown[index] != 0u) {
                to[x] = shown[index];
            }
        }
    }
}

// The smallest rectangle within `part` of a 1-bit bitmap that holds every set bit there; empty
// if none is set. A layer's see-through pixels are its clear bits, and most of a repainted
// part (all of it, for a layer without marks) needs no painting at all.
QRect inkedPart(const QImage& bits, const QRect& part) {
    const int firstByte = part.left() >> 3;
    const int lastByte = part.right() >> 3;
    int top = -1;
    int bottom = -1;
    int leftByte = lastByte + 1;
    int rightByte = firstByte - 1;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const uchar* row = bits.constScanLine(y);
        int first = firstByte;
        while (first <= lastByte && row[first] == 0) {
            ++first;
        }
        if (first > lastByte) {
            continue;
        }
        int last = lastByte;
        while (row[last] == 0) {
            --last;
        }
        top = top < 0 ? y : top;
        bottom = y;
        leftByte = std::min(leftByte, first);
        rightByte = std::max(rightByte, last);
    }
    if (top < 0) {
        return {};
    }
    return QRect(QPoint(leftByte * 8, top), QPoint(rightByte * 8 + 7, bottom)) & part;
}

} // namespace

Picture::Picture(ControlHost& owner, QString name, const QRect& bounds)
    : Control(owner, std::move(name), bounds) {}

Picture::~Picture() = default;

void Picture::setPictureFile(const QString& path, Transparency transparency, int scale) {
    setPicture(QImage(), transparency);
    m_file = path;
    m_fileScale = scale;
}

const QImage& Picture::loaded() const {
    if (!m_file.isEmpty()) {
        m_bitmap = compact(readPngAtScale(m_file, m_fileScale));
        m_key = m_bitmap.isNull() ? kWhite : m_bitmap.pixel(0, m_bitmap.height() - 1);
        m_stale = m_bitmap.rect();
        m_file.clear();
    }
    return m_bitmap;
}

void Picture::setPicture(const QImage& picture, Transparency transparency) {
    aboutToChange();
    m_file.clear();
    m_canvas.reset();
    m_bitmap = compact(picture);
    m_transparency = transparency;
    m_key = m_bitmap.isNull() ? kWhite : m_bitmap.pixel(0, m_bitmap.height() - 1);
    m_display = QImage();
    m_stale = m_bitmap.rect();
}

Canvas& Picture::canvas() {
    if (!m_canvas) {
        aboutToChange();
        // A layer holds its see-through colour and mostly one other (a scale's ticks and
        // numbers, the marks): one bit a pixel, eight once the canvas draws a third colour.
        m_bitmap = QImage(width(), height(), QImage::Format_Mono);
        m_bitmap.setColorTable({kWhite});
        m_bitmap.fill(0);
        m_transparency = Transparency::Transparent;
        m_key = kWhite;
        m_display = QImage();
        m_stale = m_bitmap.rect();
        m_canvas = std::make_unique<Canvas>(m_bitmap, [this](const QRect& r) { bitmapChanged(r); });
    }
    return *m_canvas;
}

void Picture::bitmapChanged(const QRect& rect) {
    ++m_drawCount;
    if (m_stale.contains(rect)) {
        return; // already due for a repaint; a redraw of a whole scale lands here a thousand times
    }
    m_stale |= rect;
    invalidate(rect.translated(boundsRect().topLeft()));
}

void Picture::refreshDisplay() const {
    if (m_display.isNull()) {
        m_display = QImage(m_bitmap.size(), QImage::Format_ARGB32_Premultiplied);
        m_stale = m_bitmap.rect();
    }
    const QRect stale = m_stale & m_bitmap.rect();
    m_stale = QRect();
    for (int y = stale.top(); y <= stale.bottom(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(m_bitmap.constScanLine(y));
        auto* target = reinterpret_cast<QRgb*>(m_display.scanLine(y));
        for (int x = stale.left(); x <= stale.right(); ++x) {
            // Opaque RGB32 pixels are already valid premultiplied ARGB.
            target[x] = source[x] == m_key ? 0u : (source[x] | 0xff000000u);
        }
    }
}

QImage& Picture::scratchTile() {
    static QImage tile(kScratchSide, kScratchSide, QImage::Format_ARGB32_Premultiplied);
    return tile;
}

void Picture::paintIndexed(QPainter& painter, QPoint at, QRect source) const {
    // Every colour shown is opaque: where the painter lets us, the pixels go straight into
    // the window's. Otherwise only the part being painted is turned into 32-bit pixels, with
    // the see-through colour at alpha 0; the layer itself keeps no second, display copy.
    m_stale = QRect(); // every change so far was invalidated and is being painted now
    std::array<QRgb, 256> shown{};
    for (int index = 0; index < m_bitmap.colorCount(); ++index) {
        const QRgb colour = m_bitmap.color(index);
        const bool seeThrough = m_transparency == Transparency::Transparent && colour == m_key;
        shown[static_cast<std::size_t>(index)] = seeThrough ? 0u : (colour | 0xff000000u);
    }
    const DirectPixels target(painter, QRect(at, source.size()));
    if (target.valid()) {
        writeShown(m_bitmap, source, shown, target);
        return;
    }
    const bool bits = m_bitmap.depth() == 1;
    const NibblePixels nibbles = bits ? nibblePixels(shown[0], shown[1]) : NibblePixels{};
    if (bits && shown[0] == 0u) {
        const QRect inked = inkedPart(m_bitmap, source);
        if (inked.isEmpty()) {
            return;
        }
        at += inked.topLeft() - source.topLeft();
        source = inked;
    }
    QImage& tileImage = scratchTile();
    // Tile by tile: a whole long ruler would need megabytes of 32-bit pixels at once.
    const uchar* pixels = m_bitmap.constBits();
    const qsizetype stride = m_bitmap.bytesPerLine();
    uchar* scratch = tileImage.bits();
    const qsizetype scratchStride = tileImage.bytesPerLine();
    for (int top = 0; top < source.height(); top += kScratchSide) {
        for (int left = 0; left < source.width(); left += kScratchSide) {
            const QRect tile =
                QRect(source.left() + left, source.top() + top, kScratchSide, kScratchSide) &
                source;
            for (int y = 0; y < tile.height(); ++y) {
                const uchar* from = pixels + (tile.top() + y) * stride;
                auto* to = reinterpret_cast<QRgb*>(scratch + y * scratchStride);
                if (bits) {
                    expandBits(from, tile.left(), tile.width(), nibbles, to);
                } else {
                    for (int x = 0; x < tile.width(); ++x) {
                        to[x] = shown[from[tile.left() + x]];
                    }
                }
            }
            painter.drawImage(at + QPoint(left, top), tileImage, QRect(QPoint(0, 0), tile.size()));
        }
    }
}

QRect Picture::opaqueRect() const {
    if (m_transparency != Transparency::Opaque) {
        return {};
    }
    return boundsRect() & loaded().rect().translated(boundsRect().topLeft());
}

void Picture::paint(QPainter& painter, const QRect& dirty) const {
    if (loaded().isNull()) {
        return;
    }
    const QPoint origin = boundsRect().topLeft();
    const QRect part = dirty & boundsRect() & m_bitmap.rect().translated(origin);
    if (part.isEmpty()) {
        return;
    }
    if (m_bitmap.format() == QImage::Format_Indexed8 || m_bitmap.format() == QImage::Format_Mono) {
        paintIndexed(painter, part.topLeft(), part.translated(-origin));
        return;
    }
    if (m_transparency == Transparency::Opaque) {
        painter.drawImage(part.topLeft(), m_bitmap, part.translated(-origin));
        return;
    }
    if (!m_stale.isEmpty() || m_display.isNull()) {
        refreshDisplay();
    }
    painter.drawImage(part.topLeft(), m_display, part.translated(-origin));
}

} // namespace form
