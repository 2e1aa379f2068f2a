// Writes the program's pictures into a folder, or checks that a folder holds exactly them:
//   zumeko-pictures write <folder>
//   zumeko-pictures check <folder>
// The pictures are derived from the art in this generator; the vertical ruler's set is the
// horizontal one turned, so the two cannot drift apart.
#include "Art.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // fonts, should any art use text
    if (argc != 3 || (qstrcmp(argv[1], "write") != 0 && qstrcmp(argv[1], "check") != 0)) {
        std::fprintf(stderr, "usage: %s write|check <folder>\n", argv[0]);
        return 2;
    }
    const bool write = qstrcmp(argv[1], "write") == 0;
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    int faults = 0;
    for (const NamedPicture& picture : allPictures()) {
        const QString file = folder.filePath(picture.path);
        if (write) {
            QDir().mkpath(QFileInfo(file).path());
            if (!picture.image.save(file, "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                ++faults;
            }
            continue;
        }
        const QImage stored = QImage(file).convertToFormat(QImage::Format_RGB888);
        if (stored != picture.image) {
            std::fprintf(stderr, "%s differs from what the art gives; run the generator\n",
                         qPrintable(file));
            ++faults;
        }
    }
    return faults == 0 ? 0 : 1;
}
