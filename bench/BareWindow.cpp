// The least a Qt Widgets program does to show a ruler-sized window: frameless, 658 × 65 at
// 439,350, filled with the ruler's background colour (so that the same pixel tells its first
// frame). bench/floor.sh compares the ruler's start-up and memory with it.
//   zumeko-bare-window [--repaint | --label]
// With --label its frame also shows one line of text, as a ruler's first frame shows its
// numbers: what loading the font machinery (fontconfig, FreeType, HarfBuzz, a face) costs any
// Qt program. With --repaint it also follows the pointer as a ruler does with its marker and
// readout: each move repaints a 50 × 33 area around the pointer's old x and one around its new x,
// where a lighter block marks the pointer. The floor for the ruler's cost per mouse move.
#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace {

constexpr QRgb kBackground = 0x0b3160;
constexpr QRgb kMarker = 0x6f8fb8;

class BareWindow : public QWidget {
public:
    BareWindow(bool repaint, bool label) : label_(label) {
        setWindowFlags(Qt::FramelessWindowHint);
        setWindowTitle(QStringLiteral("Bare window"));
        setMouseTracking(repaint);
        setGeometry(439, 350, 658, 65);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        for (const QRect& rect : event->region()) {
            painter.fillRect(rect, QColor(kBackground));
        }
        if (pointerX_ >= 0) {
            painter.fillRect(area(pointerX_), QColor(kMarker));
        }
        if (label_) {
            painter.setPen(QColor(kMarker));
            painter.drawText(200, 40, QStringLiteral("0 px"));
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        const int x = event->position().toPoint().x();
        if (pointerX_ >= 0) {
            update(area(pointerX_));
        }
        update(area(x));
        pointerX_ = x;
    }

private:
    static QRect area(int x) { return {x - 25, 0, 50, 33}; }

    int pointerX_ = -1;
    bool label_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const bool repaint = application.arguments().contains(QStringLiteral("--repaint"));
    const bool label = application.arguments().contains(QStringLiteral("--label"));
    BareWindow window(repaint, label);
    window.show();
    return application.exec();
}
