/*
 * Reads one image through QImageReader, held to the PNG format named.
 */
#include "PictureFile.h"

#include <QImageReader>

namespace form {

QImage readPng(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace form
