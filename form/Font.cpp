#include "Font.h"

#include <QFontDatabase>
#include <QHash>

namespace form {
namespace {

const QString kStandIn = QStringLiteral("DejaVu Sans");

// The family to ask for: the named one where it is installed, else the stand-in. Asking Qt
// for a missing family first makes it search for a substitute, which costs several
// milliseconds of the program's start.
QString installedFamily(const char* family) {
    static QHash<QString, QString> resolved;
    const QString name = QString::fromUtf8(family);
    auto found = resolved.constFind(name);
    if (found == resolved.constEnd()) {
        found = resolved.insert(name, QFontDatabase::hasFamily(name) ? name : kStandIn);
    }
    return *found;
}

} // namespace

QFont makeFont(const FontSpec& described) {
    QFont font;
    font.setFamilies({installedFamily(described.family), kStandIn});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(described.pixelSize);
    font.setBold(described.weight == Weight::Bold);
    font.setUnderline(described.underline == Underline::Yes);
    return font;
}

} // namespace form
