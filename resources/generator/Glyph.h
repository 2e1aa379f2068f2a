#pragma once

#include "Art.h"

#include <QPoint>

// Glyphs on a backdrop, as the toolbar and the maker's logo draw them: art stamped onto the
// picture, a drop shadow cast down and to the right, and for the toolbar's buttons the white
// twin shown while the mouse is over a button.

// Draws the art's pixels onto the picture with their top-left corner at the given point;
// '.' in the art leaves the picture as it is.
void stamp(QImage& picture, const Art& art, QPoint at);

// Casts the drop shadow of everything drawn on the picture's backdrop, onto that backdrop.
void castShadow(QImage& picture, QRgb backdrop);

// An empty picture of the toolbar row's height: the ruler's backdrop.
QImage toolbarBackdrop(int width);

// A picture of the toolbar row's height on the ruler's backdrop, with the glyph stamped at the
// given point and its shadow cast.
QImage glyphPicture(int width, const Art& glyph, QPoint at);

// The highlight twin: every glyph colour turned to its lit colour, shadows and backdrop kept.
QImage lit(const QImage& picture);

// Fails loudly when anything but the backdrop lies outside the given columns: some buttons are
// partly covered by their neighbours.
void requireWithinColumns(const QImage& picture, int first, int last, const char* what);
