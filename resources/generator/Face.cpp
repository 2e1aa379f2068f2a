/*
 * Sets a word by stamping one letter after another, moving right by each letter's own width plus
 * the gap.
 */
#include "Face.h"

#include "Art.h"
#include "Glyph.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

void setWord(QImage& picture, const Face& face, std::string_view word, QPoint at, int gap,
             QRgb colour) {
    for (const char name : word) {
        const auto letter = std::find_if(face.begin(), face.end(),
                                         [name](const Letter& l) { return l.name == name; });
        if (letter == face.end()) {
            std::fprintf(stderr, "lettering: the face has no '%c'\n", name);
            std::exit(2);
        }
        stamp(picture, Art{{{'#', colour}}, letter->rows}, at);
        // The width is that of the letter's first row: 5 columns and a gap of 1 put the next
        // letter 6 further right.
        at.rx() += static_cast<int>(std::string_view(letter->rows.front()).size()) + gap;
    }
}
