#pragma once

#include <QPoint>
#include <QSize>
#include <string>

// Where things are on the program's windows and what they are called, for the tests that
// press, drag and look for them.
namespace ruler_places {

inline constexpr unsigned long kOpacityUnit = 0x01010101UL; // _NET_WM_WINDOW_OPACITY per 1/255

inline const QSize kVerticalSize(67, 471);

// Places on the horizontal ruler, in its window's coordinates.
inline const QPoint kBackgroundSpot(500, 50); // right of the toolbar
inline const QPoint kGrip(337, 51);           // 9 px into the resize grip
inline const QPoint kTurnButton(261, 51);
inline const QPoint kTransparencyButton(299, 51);
inline const QPoint kAboutButton(353, 51);
// And on the vertical one.
inline const QPoint kVerticalTurnButton(54, 263);
inline const QPoint kVerticalCloseButton(54, 321);

// The dialogs' titles and client sizes.
inline const std::string kTransparencyTitle = "Průhlednost";
inline const std::string kAboutTitle = "O programu";
inline const QSize kTransparencySize(282, 67);
inline const QSize kAboutSize(636, 205);

} // namespace ruler_places
