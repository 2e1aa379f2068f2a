#pragma once

#include <QImage>
#include <QPoint>
#include <string_view>
#include <vector>

// Pixel typefaces: each letter is drawn as rows of '#' and '.', all letters of a face with the
// same number of rows so that words line up on one baseline.
struct Letter {
    char name;
    std::vector<const char*> rows;
};
using Face = std::vector<Letter>;

// Sets the word in one colour with `gap` columns between letters, the top of its letters at
// `at`; fails loudly on a letter the face does not have.
void setWord(QImage& picture, const Face& face, std::string_view word, QPoint at, int gap,
             QRgb colour);

// The small bold face of the unit labels, which the maker's logo shares (SmallFace.cpp).
const Face& smallFace();

// The banner's face, for the program's name (BannerFace.cpp).
const Face& bannerFace();
