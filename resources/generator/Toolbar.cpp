// The toolbar's pictures for both rulers: each button, its highlight twin, and the vertical
// ruler's set turned from the horizontal one.
#include "Toolbar.h"
#include "Glyph.h"

namespace {

struct ToolbarPicture {
    const char* file;
    QImage picture;
    // Whether a "-lit" picture is made as well; the banner and the separator have none.
    bool hasTwin;
};

} // namespace

// Eleven pictures, nine of them with a twin, make 20 for each ruler and 40 in all.
std::vector<NamedPicture> toolbarPictures() {
    const std::vector<ToolbarPicture> row{
        {"banner", toolbar::banner(), false},
        {"pixel", toolbar::pixel(), true},
        {"separator", toolbar::separator(), false},
        {"centimetre", toolbar::centimetre(), true},
        {"inch", toolbar::inch(), true},
        {"turn", toolbar::turn(), true},
        {"eraser", toolbar::eraser(), true},
        {"transparency", toolbar::transparency(), true},
        {"resize", toolbar::resize(), true},
        {"about", toolbar::about(), true},
        {"close", toolbar::close(), true},
    };
    std::vector<NamedPicture> pictures;
    // Files a picture under the same name for both rulers. Turning swaps its sides, so a label 25
    // pixels wide becomes 25 pixels high for the vertical ruler.
    const auto add = [&](const QString& name, const QImage& picture) {
        pictures.push_back({QStringLiteral("horizontal/") + name, picture});
        pictures.push_back({QStringLiteral("vertical/") + name, turnCounterClockwise(picture)});
    };
    for (const ToolbarPicture& button : row) {
        const QString name = QString::fromLatin1(button.file);
        add(name + QStringLiteral(".png"), button.picture);
        // The twin is recoloured upright and turned by add() afterwards, like the plain picture.
        if (button.hasTwin) {
            add(name + QStringLiteral("-lit.png"), lit(button.picture));
        }
    }
    return pictures;
}
