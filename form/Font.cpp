#include "Font.h"

#include <QStringList>

namespace form {

QFont makeFont(const FontSpec& spec) {
    QFont font;
    font.setFamilies({QString::fromUtf8(spec.family), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(spec.pixelSize);
    font.setBold(spec.weight == Weight::Bold);
    font.setUnderline(spec.underline == Underline::Yes);
    return font;
}

} // namespace form
