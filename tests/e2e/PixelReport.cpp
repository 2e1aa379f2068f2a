/*
 * Compares single pixels by colour and gathers the misses for one failure text: both checks hand a
 * wrong pixel to note(), which counts it and keeps the early ones as examples for summary().
 */
#include "PixelReport.h"

#include "Screenshot.h"

namespace e2e {
namespace {

constexpr int kListed = 12;

} // namespace

void PixelReport::expect(int x, int y, QRgb expected, const std::string& what) {
    // RGB_MASK drops the alpha byte, so 0xff102030 and 0x00102030 count as equal.
    const QRgb seen = m_image.pixel(x, y) & RGB_MASK;
    if (seen != (expected & RGB_MASK)) {
        note(x, y, what + ": expected " + colourName(expected) + ", saw " + colourName(seen));
    }
}

void PixelReport::expectNot(int x, int y, QRgb unwanted, const std::string& what) {
    if ((m_image.pixel(x, y) & RGB_MASK) == (unwanted & RGB_MASK)) {
        note(x, y, what + ": did not expect " + colourName(unwanted));
    }
}

void PixelReport::note(int x, int y, const std::string& text) {
    // Counting goes on after the list is full: of 40 misses, 12 are listed and summary() still
    // says 40.
    if (++m_count <= kListed) {
        m_examples += "  at " + std::to_string(x) + ',' + std::to_string(y) + ' ' + text + '\n';
    }
}

std::string PixelReport::summary() const {
    std::string text = std::to_string(m_count) + " pixel(s) wrong";
    if (m_count > kListed) {
        text += ", the first " + std::to_string(kListed);
    }
    return text + ":\n" + m_examples;
}

} // namespace e2e
