#pragma once

#include <QImage>

// The toolbar row's pictures as the horizontal ruler shows them: the height of the row, on the
// ruler's backdrop, with gold glyphs and their shadows.
namespace toolbar {

// The lettering (Lettering.cpp).
QImage banner();
QImage pixel();
QImage centimetre();
QImage inch();

// The buttons' glyphs (Buttons.cpp).
QImage separator();
QImage turn();
QImage eraser();
QImage transparency();
QImage resize();
QImage about();
QImage close();

} // namespace toolbar
