#include "form/paint/PictureFile.h"

#include <QFile>
#include <QImageReader>

namespace form {

QImage readPng(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QImage readPngAtScale(const QString& path, int scale) {
    if (scale <= 1) {
        return readPng(path);
    }
    QString drawnAtScale = path;
    drawnAtScale.insert(path.lastIndexOf(QLatin1String(".png")), QStringLiteral("@%1x").arg(scale));
    // Asked first: reading a picture that is not there makes Qt print notes.
    if (QFile::exists(drawnAtScale)) {
        return readPng(drawnAtScale);
    }
    const QImage design = readPng(path);
    return design.scaled(design.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace form
