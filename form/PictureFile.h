#pragma once

#include <QImage>
#include <QString>

namespace form {

// Reads the PNG picture at `path` (a file or a ":/" resource). The format is given, not
// guessed: guessing asks every image plugin Qt has, which loads them all (and libjpeg with
// them) at the program's start for pictures that are all PNG. A null image when the file is
// missing or not a PNG.
QImage readPng(const QString& path);

} // namespace form
