// Writes the program's pictures into a folder, or checks that a folder holds exactly them:
//   zumeko-pictures write <folder>
//   zumeko-pictures check <folder>
// The pictures are derived from the art in this generator; the vertical ruler's set is the
// horizontal one turned, so the two cannot drift apart.
#include "Art.h"
#include "Match.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSet>
#include <cstdio>

namespace {

// Counts the pictures in the folder that the art no longer gives: the program would still
// embed them.
int strayFiles(const QDir& folder, const std::vector<NamedPicture>& pictures) {
    QSet<QString> known;
    for (const NamedPicture& picture : pictures) {
        known.insert(picture.path);
    }
    int strays = 0;
    // Absolute paths throughout: relativeFilePath() is only reliable between absolute ones.
    const QDir root(folder.absolutePath());
    QDirIterator files(root.path(), {QStringLiteral("*.png")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = root.relativeFilePath(files.next());
        if (!known.contains(path)) {
            std::fprintf(stderr, "%s is not drawn by the generator; remove it\n",
                         qPrintable(folder.filePath(path)));
            ++strays;
        }
    }
    return strays;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // painting the icon, and fonts should any art use text
    if (argc != 3 || (qstrcmp(argv[1], "write") != 0 && qstrcmp(argv[1], "check") != 0)) {
        std::fprintf(stderr, "usage: %s write|check <folder>\n", argv[0]);
        return 2;
    }
    const bool write = qstrcmp(argv[1], "write") == 0;
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    int faults = 0;
    const std::vector<NamedPicture> pictures = allPictures();
    for (const NamedPicture& picture : pictures) {
        const QString file = folder.filePath(picture.path);
        if (write) {
            QDir().mkpath(QFileInfo(file).path());
            if (!picture.image.save(file, "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                ++faults;
            }
            continue;
        }
        if (!QFileInfo::exists(file)) {
            std::fprintf(stderr, "%s is missing; run the generator\n", qPrintable(file));
            ++faults;
            continue;
        }
        // Compared in the picture's own format: the icons keep their alpha channel.
        const QImage stored = QImage(file).convertToFormat(picture.image.format());
        if (!pictureMatches(stored, picture)) {
            std::fprintf(stderr, "%s differs from what the art gives; run the generator\n",
                         qPrintable(file));
            ++faults;
        }
    }
    if (!write) {
        faults += strayFiles(folder, pictures);
    }
    return faults == 0 ? 0 : 1;
}
