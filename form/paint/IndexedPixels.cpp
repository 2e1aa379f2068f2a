#include "form/paint/IndexedPixels.h"

#include "form/paint/DirectPixels.h"

#include <QPainter>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace form {
namespace {

constexpr int kTileSide = 128;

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
    int index = firstByte + 1;
    // Eight blank bytes at a time: a layer without marks is blank all over, and a scale's rows
    // below its ticks mostly.
    for (; index + 8 <= lastByte; index += 8) {
        std::uint64_t eightBytes = 0;
        std::memcpy(&eightBytes, row + index, sizeof(eightBytes));
        if (eightBytes == 0) {
            continue;
        }
        for (int inked = index; inked < index + 8; ++inked) {
            if (row[inked] != 0) {
                writeByte(inked, row[inked]);
            }
        }
    }
    for (; index < lastByte; ++index) {
        if (row[index] != 0) {
            writeByte(index, row[index]);
        }
    }
    writeByte(lastByte, row[lastByte] & toLast);
}

// Writes the pixels of `source` of a 1- or 8-bit bitmap into `target` in the colours of
// `shown`, leaving out those shown as 0 (see-through); for an 8-bit one, only within
// `stretches` where given.
void writeShown(const QImage& bitmap, const QRect& source, const ShownColours& shown,
                const ShownStretches* stretches, const DirectPixels& target) {
    const auto eachRow = [&](auto write) {
        for (int y = 0; y < source.height(); ++y) {
            write(bitmap.constScanLine(source.top() + y), target.row(y));
        }
    };
    if (bitmap.depth() == 8 && stretches) {
        for (int y = 0; y < source.height(); ++y) {
            const uchar* from = bitmap.constScanLine(source.top() + y) + source.left();
            QRgb* to = target.row(y);
            for (const ShownStretches::Stretch stretch : stretches->row(source.top() + y)) {
                const int left = std::max(stretch.left - source.left(), 0);
                const int end = std::min(stretch.end - source.left(), source.width());
                for (int x = left; x < end; ++x) {
                    to[x] = shown[from[x]];
                }
            }
        }
    } else if (bitmap.depth() == 8) {
        eachRow([&](const uchar* from, QRgb* to) {
            for (int x = 0; x < source.width(); ++x) {
                const QRgb colour = shown[from[source.left() + x]];
                if (colour != 0u) {
                    to[x] = colour;
                }
            }
        });
    } else if (shown[0] == 0u) { // a layer: only its set bits show
        if (shown[1] != 0u) {
            eachRow([&](const uchar* from, QRgb* to) {
                writeSetBits(from, source.left(), source.width(), shown[1], to);
            });
        }
    } else if (shown[1] != 0u) { // both colours show
        const NibblePixels nibbles = nibblePixels(shown[0], shown[1]);
        eachRow([&](const uchar* from, QRgb* to) {
            expandBits(from, source.left(), source.width(), nibbles, to);
        });
    } else { // only the clear bits show
        eachRow([&](const uchar* from, QRgb* to) {
            for (int x = 0; x < source.width(); ++x) {
                const int column = source.left() + x;
                if ((from[column >> 3] & (0x80u >> (column & 7))) == 0) {
                    to[x] = shown[0];
                }
            }
        });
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

ShownStretches::ShownStretches(const QImage& bitmap, const ShownColours& shown) {
    m_rowStarts.reserve(static_cast<std::size_t>(bitmap.height()) + 1);
    for (int y = 0; y < bitmap.height(); ++y) {
        m_rowStarts.push_back(m_stretches.size());
        const uchar* row = bitmap.constScanLine(y);
        for (int x = 0; x < bitmap.width();) {
            if (shown[row[x]] == 0u) {
                ++x;
                continue;
            }
            const int left = x;
            while (x < bitmap.width() && shown[row[x]] != 0u) {
                ++x;
            }
            m_stretches.push_back({left, x});
        }
    }
    m_rowStarts.push_back(m_stretches.size());
}

std::span<const ShownStretches::Stretch> ShownStretches::row(int y) const {
    const auto row = static_cast<std::size_t>(y);
    return std::span(m_stretches)
        .subspan(m_rowStarts[row], m_rowStarts[row + 1] - m_rowStarts[row]);
}

void paintIndexedPixels(QPainter& painter, QPoint at, QRect source, const QImage& bitmap,
                        const ShownColours& shown, const ShownStretches* stretches) {
    const DirectPixels target(painter, QRect(at, source.size()));
    if (target.valid()) {
        writeShown(bitmap, source, shown, stretches, target);
        return;
    }
    const bool bits = bitmap.depth() == 1;
    const NibblePixels nibbles = bits ? nibblePixels(shown[0], shown[1]) : NibblePixels{};
    if (bits && shown[0] == 0u) {
        const QRect inked = inkedPart(bitmap, source);
        if (inked.isEmpty()) {
            return;
        }
        at += inked.topLeft() - source.topLeft();
        source = inked;
    }
    // One tile serves every picture, as one paints at a time.
    static QImage tileImage(kTileSide, kTileSide, QImage::Format_ARGB32_Premultiplied);
    // Tile by tile: a whole long ruler would need megabytes of 32-bit pixels at once.
    const uchar* pixels = bitmap.constBits();
    const qsizetype stride = bitmap.bytesPerLine();
    uchar* scratch = tileImage.bits();
    const qsizetype scratchStride = tileImage.bytesPerLine();
    for (int top = 0; top < source.height(); top += kTileSide) {
        for (int left = 0; left < source.width(); left += kTileSide) {
            const QRect tile =
                QRect(source.left() + left, source.top() + top, kTileSide, kTileSide) & source;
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

} // namespace form
