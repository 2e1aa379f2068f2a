// The toolbar's button glyphs.
#include "Glyph.h"
#include "Palette.h"
#include "Toolbar.h"

namespace {

const std::map<char, QRgb> kGoldLegend{{'#', palette::kGold}};

} // namespace

namespace toolbar {

// A stroke rising to the right between the unit buttons. Its backdrop covers what lies under
// it; only its bottom-left pixel, which the see-through drawing keys on, differs from it.
QImage separator() {
    static const Art art{kGoldLegend,
                         {
                             "......##",
                             "......##",
                             ".....##.",
                             ".....##.",
                             "....##..",
                             "....##..",
                             "...##...",
                             "...##...",
                             "..##....",
                             "..##....",
                             ".##.....",
                             ".##.....",
                             "##......",
                             "##......",
                         }};
    QImage picture = glyphPicture(9, art, {0, 4});
    picture.setPixel(0, picture.height() - 1, palette::kSeparatorKey);
    return picture;
}

// Turning the ruler upright: a bent double arrow, down at the lower left, right at the top.
QImage turn() {
    static const Art art{kGoldLegend,
                         {
                             ".........#...",
                             ".........##..",
                             ".........###.",
                             ".....########",
                             "....#########",
                             "...###...###.",
                             "...##....##..",
                             "...##....#...",
                             "...##........",
                             "########.....",
                             ".######......",
                             "..####.......",
                             "...##........",
                         }};
    return glyphPicture(16, art, {0, 5});
}

// Erasing the marks: an eraser block in outline, seen at a slant.
QImage eraser() {
    static const Art art{kGoldLegend,
                         {
                             "...############",
                             "..#...#......##",
                             ".#...#......#.#",
                             "############..#",
                             "#...#......#..#",
                             "#...#......#..#",
                             "#...#......#.#.",
                             "#...#......##..",
                             "############...",
                         }};
    return glyphPicture(20, art, {3, 7});
}

// The ruler's transparency: a six-armed star.
QImage transparency() {
    static const Art art{kGoldLegend,
                         {
                             "......#......",
                             "......#......",
                             ".....###.....",
                             "##...###...##",
                             ".###.###.###.",
                             "...#######...",
                             "....#####....",
                             "...#######...",
                             ".###.###.###.",
                             "##...###...##",
                             ".....###.....",
                             "......#......",
                             "......#......",
                         }};
    return glyphPicture(17, art, {3, 5});
}

// The resize grip: four arrowheads in a cross, dimmed so it stays in the background.
QImage resize() {
    static const Art art{
        {{'L', palette::kGripLight}, {'M', palette::kGripMid}, {'D', palette::kGripDark}},
        {
            "......L......",
            ".....LMD.....",
            "....LMMMD....",
            ".............",
            "..L.......L..",
            ".LM...L...MM.",
            "LMM..LMD..MMD",
            ".DM...D...MD.",
            "..D.......D..",
            ".............",
            "....LMMMD....",
            ".....MMD.....",
            "......D......",
        }};
    QImage picture = glyphPicture(18, art, {2, 5});
    // The about button covers the grip's last column; in the vertical ruler the close button's
    // arrangement covers its first.
    requireWithinColumns(picture, 1, 16, "resize.png");
    return picture;
}

// About the program: a lower-case i.
QImage about() {
    static const Art art{kGoldLegend,
                         {
                             "..###..",
                             "..###..",
                             "..###..",
                             ".......",
                             "#####..",
                             "..###..",
                             "..###..",
                             "..###..",
                             "..###..",
                             "..###..",
                             "..###..",
                             "#######",
                             "#######",
                         }};
    return glyphPicture(17, art, {5, 5});
}

// Closing the window: a bold X.
QImage close() {
    static const Art art{kGoldLegend,
                         {
                             "###.....###",
                             "####...####",
                             ".####.####.",
                             "..#######..",
                             "...#####...",
                             "....###....",
                             "...#####...",
                             "..#######..",
                             ".####.####.",
                             "####...####",
                             "###.....###",
                         }};
    QImage picture = glyphPicture(18, art, {3, 6});
    // In the vertical ruler the grip lies over the first two columns, turned into the last rows.
    requireWithinColumns(picture, 2, 17, "close.png");
    return picture;
}

} // namespace toolbar
