/*
 * Turns character art into images, taking the width from the first row and ending the program with
 * exit code 2 on art that does not fit, and gives finished pictures a quarter turn.
 */
#include "Art.h"

#include <QTransform>
#include <cstdio>
#include <cstdlib>
#include <cstring>

QImage render(const Art& art, QImage::Format format) {
    const int height = static_cast<int>(art.rows.size());
    // Art without rows gives a null 0 x 0 image; front() must not be called on an empty vector.
    const int width = height ? static_cast<int>(std::strlen(art.rows.front())) : 0;
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y) {
        const char* row = art.rows[static_cast<size_t>(y)];
        if (static_cast<int>(std::strlen(row)) != width) {
            std::fprintf(stderr, "ragged art: row %d is '%s'\n", y, row);
            std::exit(2);
        }
        for (int x = 0; x < width; ++x) {
            // Here '.' needs a legend entry like any other character, whereas stamp() skips it.
            const auto colour = art.legend.find(row[x]);
            if (colour == art.legend.end()) {
                std::fprintf(stderr, "art character '%c' has no colour (row %d)\n", row[x], y);
                std::exit(2);
            }
            image.setPixel(x, y, colour->second);
        }
    }
    return image;
}

QImage turnCounterClockwise(const QImage& picture) {
    // Pixel (x, y) of a W x H picture lands at (y, W - 1 - x).
    return picture.transformed(QTransform().rotate(-90)).convertToFormat(QImage::Format_RGB888);
}
