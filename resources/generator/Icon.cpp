// The program's icon: a blue gear of eight teeth around a raised hub, lit from the top left.
// The two smallest sizes are drawn pixel by pixel; the larger ones are painted from the same
// proportions. The icon keeps an alpha channel so that the gear stays round on any desktop.
#include "Art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <cmath>

namespace {

constexpr QRgb kClear = 0x00000000;
constexpr QRgb kOutline = qRgb(8, 32, 72);
// The body's tones from the lit top-left edge to the shaded bottom-right one.
constexpr QRgb kTones[] = {qRgb(128, 186, 246), qRgb(92, 156, 234), qRgb(58, 128, 216),
                           qRgb(38, 102, 190), qRgb(24, 78, 160)};

const std::map<char, QRgb> kLegend{
    {'.', kClear},    {'O', kOutline},  {'a', kTones[0]}, {'b', kTones[1]},
    {'c', kTones[2]}, {'d', kTones[3]}, {'e', kTones[4]},
};

const Art kGear16{kLegend,
                  {
                      "......OOOO......",
                      "..OO..ObbO..OO..",
                      ".OaaO.ObbO.OccO.",
                      ".OaabObbbcOcccO.",
                      "..ObbbddcccccO..",
                      "..ObbddOOccccO..",
                      "OObbddO..OcccdOO",
                      "ObbbdO....OcdddO",
                      "ObbbcO....ObdddO",
                      "OObcccO..ObbddOO",
                      "..OccccOObbddO..",
                      "..OcccccbbdddO..",
                      ".OcccOcdddOdeeO.",
                      ".OccO.OddO.OeeO.",
                      "..OO..OddO..OO..",
                      "......OOOO......",
                  }};

const Art kGear32{kLegend,
                  {
                      ".............OOOOOO.............", ".............ObbbbO.............",
                      ".............ObbbbO.............", "......OO....ObbbbbbO....OO......",
                      ".....OaaOO..ObbbbbbO..OOccO.....", "....OaaaabOObbbbbbbbOOcccccO....",
                      "...OaaaabbbbbbbbbbbcccccccccO...", "...OaaabbbbbbbbbbbccccccccccO...",
                      "....OabbbbbbbOOOOOOccccccccO....", "....ObbbbbbOOdddcccOOccccccO....",
                      ".....ObbbbOddddOOccccOccccO.....", ".....ObbbOdddOO..OOcccOcccO.....",
                      "...OObbbbOddO......OccOcccdOO...", "OOObbbbbOddO........OccOcddddOOO",
                      "ObbbbbbbOddO........OccOdddddddO", "ObbbbbbbOdO..........OcOdddddddO",
                      "ObbbbbbbOcO..........ObOdddddddO", "ObbbbbbbOccO........ObbOdddddddO",
                      "OOObbbbcOccO........ObbOdddddOOO", "...OObcccOccO......ObbOddddOO...",
                      ".....OcccOcccOO..OObbbOdddO.....", ".....OccccOccccOObbbbOddddO.....",
                      "....OccccccOOcccbbbOOddddddO....", "....OccccccccOOOOOOdddddddeO....",
                      "...OccccccccccdddddddddddeeeO...", "...OcccccccccdddddddddddeeeeO...",
                      "....OcccccOOddddddddOOdeeeeO....", ".....OccOO..OddddddO..OOeeO.....",
                      "......OO....OddddddO....OO......", ".............OddddO.............",
                      ".............OddddO.............", ".............OOOOOO.............",
                  }};

// The gear's proportions, as fractions of the icon's size: the radius of the rim between the
// teeth, of the teeth's tips, of the hub's ring and of the axle hole, and a tooth's half-width
// at its root and at its tip.
constexpr double kRim = 11.5 / 32;
constexpr double kTip = 16.0 / 32;
constexpr double kHub = 7.6 / 32;
constexpr double kHole = 4.6 / 32;
constexpr double kRootHalf = 3.8 / 32;
constexpr double kTipHalf = 2.9 / 32;

QPainterPath gearShape(double size, double inset) {
    QPainterPath gear;
    const double centre = size / 2;
    const double rim = size * kRim;
    gear.addEllipse(QPointF(centre, centre), rim, rim);
    QPainterPath tooth;
    const double tip = size * kTip - inset;
    tooth.moveTo(0, -size * kRootHalf);
    tooth.lineTo(tip, -size * kTipHalf);
    tooth.lineTo(tip, size * kTipHalf);
    tooth.lineTo(0, size * kRootHalf);
    tooth.closeSubpath();
    for (int turn = 0; turn < 8; ++turn) {
        const QTransform place = QTransform().translate(centre, centre).rotate(45.0 * turn);
        gear = gear.united(place.map(tooth));
    }
    QPainterPath hole;
    hole.addEllipse(QPointF(centre, centre), size * kHole, size * kHole);
    return gear.subtracted(hole).simplified();
}

QLinearGradient tones(QPointF from, QPointF to) {
    QLinearGradient gradient(from, to);
    for (int tone = 0; tone < 5; ++tone) {
        gradient.setColorAt(tone / 4.0, QColor(kTones[tone]));
    }
    return gradient;
}

QImage paintedGear(int size) {
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    const double pen = s / 32;
    const QPointF centre(s / 2, s / 2);
    painter.setPen(QPen(QColor(kOutline), pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // The body is lit from the top left; its hub is shaded the other way, so it looks raised.
    painter.setBrush(tones({s * 0.15, s * 0.15}, {s * 0.85, s * 0.85}));
    painter.drawPath(gearShape(s, pen / 2));
    QPainterPath hub;
    hub.addEllipse(centre, s * kHub, s * kHub);
    QPainterPath hole;
    hole.addEllipse(centre, s * kHole, s * kHole);
    painter.setBrush(tones({s * 0.7, s * 0.7}, {s * 0.3, s * 0.3}));
    painter.drawPath(hub.subtracted(hole));
    painter.end();
    return icon;
}

} // namespace

std::vector<NamedPicture> iconPictures() {
    const auto name = [](int size) {
        return QStringLiteral("icon/zumeko-%1.png").arg(size);
    };
    return {
        {name(16), render(kGear16, QImage::Format_ARGB32)},
        {name(32), render(kGear32, QImage::Format_ARGB32)},
        {name(48), paintedGear(48), Drawing::Smoothed},
        {name(128), paintedGear(128), Drawing::Smoothed},
        {name(256), paintedGear(256), Drawing::Smoothed},
    };
}
