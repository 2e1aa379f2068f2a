#pragma once

#include <QImage>
#include <QString>
#include <map>
#include <vector>

// A picture written as rows of characters, one character per pixel, with a legend that gives
// each character's colour. Every row has the picture's width.
struct Art {
    std::map<char, QRgb> legend;
    std::vector<const char*> rows;
};

// Renders the art as a 24-bit image, or in another format such as ARGB32 for art with
// see-through pixels; fails loudly on a character missing from the legend or on ragged rows.
QImage render(const Art& art, QImage::Format format = QImage::Format_RGB888);

// The picture turned a quarter turn counter-clockwise, as the vertical ruler shows it.
QImage turnCounterClockwise(const QImage& picture);

// How a picture was made, which decides how exactly a stored copy must match it.
enum class Drawing {
    // Set pixel by pixel: the same bytes on every machine.
    PixelArt,
    // Painted with smoothing: Qt's raster engine picks code paths for the processor it runs
    // on, and their rounding differs by a step or two in a channel.
    Smoothed,
};

// A named picture of the program.
struct NamedPicture {
    QString path; // relative to the pictures folder, e.g. "horizontal/pointer.png"
    QImage image;
    Drawing drawing = Drawing::PixelArt;
};

// Every picture the program embeds, derived from the art in one place.
std::vector<NamedPicture> allPictures();
