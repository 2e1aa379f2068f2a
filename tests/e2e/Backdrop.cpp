// A borderless window of one colour at a given place, for tests that need a known backdrop
// behind a translucent window:  zumeko_e2e_backdrop X Y WIDTH HEIGHT #RRGGBB
#include <QColor>
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QString>
#include <cstdio>

namespace {

class Backdrop : public QRasterWindow {
public:
    explicit Backdrop(QColor colour) : m_colour(colour) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(QRect(QPoint(), size()), m_colour);
    }

private:
    QColor m_colour;
};

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    bool ok = args.size() == 6;
    QList<int> numbers;
    for (int i = 1; ok && i < 5; ++i) {
        numbers.append(args[i].toInt(&ok));
    }
    const QColor colour(args.value(5));
    if (!ok || !colour.isValid()) {
        std::fprintf(stderr, "usage: zumeko_e2e_backdrop X Y WIDTH HEIGHT #RRGGBB\n");
        return 2;
    }
    Backdrop window(colour);
    window.setFlags(Qt::Window | Qt::FramelessWindowHint);
    window.setGeometry(numbers[0], numbers[1], numbers[2], numbers[3]);
    window.show();
    return QGuiApplication::exec();
}
