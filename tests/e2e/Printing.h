#pragma once

#include <QRect>
#include <ostream>

// Lets GoogleTest show geometry readably in failures (it finds this through QRect's namespace).
inline void PrintTo(const QRect& rect, std::ostream* out) {
    *out << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height();
}
