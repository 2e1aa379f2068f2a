#include "Font.h"

#include <QStringList>

namespace form {

QFont makeFont(const FontSpec& described) {
    QFont font;
    font.setFamilies({QString::fromUtf8(described.family), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(described.pixelSize);
    font.setBold(described.weight == Weight::Bold);
    font.setUnderline(described.underline == Underline::Yes);
    return font;
}

} // namespace form
