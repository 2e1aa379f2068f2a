#include "form/paint/Font.h"

#include "form/paint/Density.h"

#include <QFontDatabase>
#include <QHash>
#include <algorithm>

#if defined(FORM_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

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

// Qt asks fontconfig how to draw each face and size it meets and honours its "autohint";
// this rule, added to this process's fontconfig set-up only, asks that for the stand-in
// face. Qt draws smoothed text with light hinting, which is the auto-hinter already, so
// only unsmoothed text changes.
void autoHintTheStandIn() {
#if defined(FORM_HAVE_FONTCONFIG)
    static const bool added = [] {
        const QByteArray rule = QStringLiteral(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="font">
    <test name="family"><string>%1</string></test>
    <edit name="autohint" mode="assign"><bool>true</bool></edit>
  </match>
</fontconfig>)")
                                    .arg(kStandIn)
                                    .toUtf8();
        return FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(),
                                              reinterpret_cast<const FcChar8*>(rule.constData()),
                                              FcTrue) == FcTrue;
    }();
    (void)added;
#endif
}

} // namespace

QFont crispFont(QFont font) {
    autoHintTheStandIn();
    font.setStyleStrategy(QFont::NoAntialias);
    // Qt takes the hinting of each face and size from fontconfig, where the system's choice
    // (Debian asks it when fontconfig-config is installed) may be none at all: the glyphs are
    // then drawn from their bare outlines, and at 9 px the "3", "6" and "8" of the stand-in
    // come out broken. Vertical hinting is what Qt makes of fontconfig's default, slight.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

int pixelSizeOnScreen(const FontSpec& described, int layoutScale, int pixelsPerInch) {
    const int inTheLayout = described.pixelSize * layoutScale;
    return described.points > 0
               ? std::min(pixelsForPoints(described.points, pixelsPerInch), inTheLayout)
               : inTheLayout;
}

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
