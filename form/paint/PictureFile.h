#pragma once

#include <QImage>
#include <QString>

namespace form {

// Reads the PNG picture at `path` (a file or a ":/" resource). The format is given, not
// guessed: guessing asks every image plugin Qt has, which loads them all (and libjpeg with
// them) at the program's start for pictures that are all PNG. A null image when the file is
// missing or not a PNG.
QImage readPng(const QString& path);

// The picture at `path` for a layout drawn `scale` times its design size: the picture the
// generator drew at that size, "name@<scale>x.png" beside it, where there is one; else the
// design's picture with each pixel made scale x scale pixels, so it stays crisp and holds
// only its own colours.
QImage readPngAtScale(const QString& path, int scale);

} // namespace form
