// The maker's logo in the about window: the studio's owl on a branch beside its name.
#include "Face.h"
#include "Glyph.h"
#include "Palette.h"

namespace {

// Close to palette::kGold but not equal to it, and litColour() compares for equality, so it would
// hand this shade back unchanged.
constexpr QRgb kLogoGold = qRgb(240, 193, 88);
constexpr QRgb kWing = qRgb(196, 138, 52);
constexpr QRgb kBreast = qRgb(250, 226, 166);
constexpr QRgb kOrange = qRgb(232, 134, 36);
// The same values as palette::kShadow. The logo has no alpha channel, so a pupil in the exact
// colour of palette::kBackground couldn't be told from the ground.
constexpr QRgb kPupil = qRgb(6, 28, 56); // darker than the ground, which is see-through

// The owl as 43 rows of 34 characters: a letter takes its colour from the key above the rows, and
// a dot has no entry there. Keep a row's length when editing it, or what stands to the right of
// the change shifts against its neighbours. The glint lies left of centre in both pupils (columns
// 9 and 22 of the thirteenth row, counted from 0), so one half of the owl can't be made by
// mirroring the other.
const Art& owl() {
    static const Art art{
        {{'G', kLogoGold},
         {'g', kWing},
         {'Y', kBreast},
         {'o', kOrange},
         {'W', palette::kWhite},
         {'K', kPupil}},
        {
            "..G............................G..", "..GG..........................GG..",
            "...GG......GGGGGGGGGGGG......GG...", "...GGG..GGGGGGGGGGGGGGGGGG..GGG...",
            "....GGGGGGGGGGGGGGGGGGGGGGGGGG....", "....GGGGGGGGGGGGGGGGGGGGGGGGGG....",
            "...GGGGGoooooGGGGGGGGoooooGGGGG...", "...GGGooWWWWWooGGGGooWWWWWooGGG...",
            "..GGGoWWWWWWWWWoGGoWWWWWWWWWoGGG..", "..GGoWWWWWWWWWWWooWWWWWWWWWWWoGG..",
            "..GGoWWWWKKKWWWWooWWWWKKKWWWWoGG..", "..GoWWWWKKKKKWWWWWWWWKKKKKWWWWoG..",
            "..GoWWWWKWKKKWWWWWWWWKWKKKWWWWoG..", "..GoWWWWKKKKKWWWWWWWWKKKKKWWWWoG..",
            "..GGoWWWWKKKWWWWooWWWWKKKWWWWoGG..", "..GGoWWWWWWWWWWWooWWWWWWWWWWWoGG..",
            "..GGGoWWWWWWWWWooooWWWWWWWWWoGGG..", "...GGGooWWWWWooooooooWWWWWooGGG...",
            "...GGGGGoooooGGooooGGoooooGGGGG...", "....GGGGGGGGGGGooooGGGGGGGGGGG....",
            "....gGGGGGGGGGGGGGGGGGGGGGGGGg....", "...ggGGGGGGGGYYYYYYYYGGGGGGGGgg...",
            "...gggGGGGGYYYYYYYYYYYYGGGGGggg...", "..ggggGGGGYYYYYYYYYYYYYYGGGGgggg..",
            "..ggggGGGYYYgYgYYYYgYgYYYGGGgggg..", "..gggggGGYYYYgYYYYYYgYYYYGGggggg..",
            "..gggggGYYYYYYYYYYYYYYYYYYGggggg..", "..gggggGYYYYYYYYYYYYYYYYYYGggggg..",
            "..gggggGYgYgYYYgYYgYYYgYgYGggggg..", "..gggggGYYgYYYYYggYYYYYgYYGggggg..",
            "..gggggGYYYYYYYYYYYYYYYYYYGggggg..", "...ggggGYYYYYYYYYYYYYYYYYYGgggg...",
            "...ggggGYYYYgYgYYYYgYgYYYYGgggg...", "....gggGYYYYYgYYYYYYgYYYYYGggg....",
            "....gggGGYYYYYYYYYYYYYYYYGGggg....", ".....ggGGYYYYYYYYYYYYYYYYGGgg.....",
            "......gGGGYYYYYgYYgYYYYYGGGg......", ".......GGGGYYYYYggYYYYYGGGG.......",
            "........GGGGGYYYYYYYYGGGGG........", ".........GGGGGGGGGGGGGGGG.........",
            "..........oo.oo....oo.oo..........", "gggggggggoooooggggggoooooggggggggg",
            "gggggggggggggggggggggggggggggggggg",
        }};
    return art;
}

// The studio's name in bold capitals: four-pixel stems, three-row bars.
const Face& capitals() {
    // Each glyph has 17 rows. S, O and F are 13 columns wide, but V and A take 14: an even width
    // lets their four-pixel point sit in the middle, with five blank columns on either side.
    static const Face face{
        {'S',
         {
             ".###########.",
             "#############",
             "#############",
             "####.....####",
             "####.....####",
             "####.........",
             "####.........",
             "############.",
             "#############",
             ".############",
             ".........####",
             ".........####",
             "####.....####",
             "####.....####",
             "#############",
             "#############",
             ".###########.",
         }},
        {'O',
         {
             ".###########.",
             "#############",
             "#############",
             "####.....####",
             "####.....####",
             "####.....####",
             "####.....####",
             "####.....####",
             "####.....####",
             "####.....####",
             "####.....####",
             "####.....####",
             "####.....####",
             "####.....####",
             "#############",
             "#############",
             ".###########.",
         }},
        {'F',
         {
             "#############",
             "#############",
             "#############",
             "####.........",
             "####.........",
             "####.........",
             "####.........",
             "###########..",
             "###########..",
             "###########..",
             "####.........",
             "####.........",
             "####.........",
             "####.........",
             "####.........",
             "####.........",
             "####.........",
         }},
        {'V',
         {
             "####......####",
             "####......####",
             "####......####",
             "####......####",
             "####......####",
             "####......####",
             "####......####",
             ".####....####.",
             ".####....####.",
             "..####..####..",
             "..####..####..",
             "...########...",
             "...########...",
             "....######....",
             "....######....",
             ".....####.....",
             ".....####.....",
         }},
        {'A',
         {
             ".....####.....",
             ".....####.....",
             "....######....",
             "....######....",
             "...########...",
             "...########...",
             "..####..####..",
             "..####..####..",
             ".####....####.",
             ".####....####.",
             "####......####",
             "##############",
             "##############",
             "####......####",
             "####......####",
             "####......####",
             "####......####",
         }},
    };
    return face;
}

} // namespace

std::vector<NamedPicture> logoPictures() {
    QImage logo(130, 65, QImage::Format_RGB888);
    // A QImage made from a size and a format starts with undefined pixels, so the ground has to be
    // filled before anything is drawn on it.
    logo.fill(palette::kBackground);
    // The owl's 43 rows reach from row 11 to row 53, which leaves 11 free rows below as above; its
    // 34 columns end at 45, eight short of the gap's end where the name begins.
    stamp(logo, owl(), {12, 11});
    // The capitals fill rows 19 to 35, so four rows stay free above the small word at row 40.
    // Their widths add up to 53 columns before any spacing; a longer name would need a picture
    // wider than 130.
    setWord(logo, capitals(), "SOFA", {54, 19}, 3, kLogoGold);
    // "ideas" ends under the A.
    setWord(logo, smallFace(), "ideas", {87, 40}, 1, palette::kWhite);
    // Comes last because it works on the picture as it stands: the owl and both words must already
    // be in place to get their shadows.
    castShadow(logo, palette::kBackground);
    // The path is relative to the folder given to the generator. After a rename, "check" reports
    // the old file as a stray until it is removed.
    return {{QStringLiteral("about/logo.png"), logo}};
}
