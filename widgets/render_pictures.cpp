// Usage: render_pictures FOLDER
// Writes the .pixels files that assets/ keeps beside the SVGs, rendered the way the program
// renders the SVGs at a pixel ratio of 1. Run it after changing an SVG:
//   build/default/widgets/render_pictures assets

#include <QFile>
#include <QGuiApplication>

#include "widgets/fonts.h"
#include "widgets/pictures.h"

namespace {

bool Write(const QString& path, const QImage& image) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(PixelsFileOf(image)) >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    LoadTahoma();
    const QString folder = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    bool written = true;
    for (const char* name :
         {"varactor_schemes", "patent_capacitor", "tunable_circuit", "linearisation"}) {
        const QString picture = QString::fromLatin1(name);
        const QImage pixels =
            RenderPicture(QStringLiteral(":/assets/%1.svg").arg(picture)).toImage();
        written = Write(folder + picture + QStringLiteral(".pixels"), pixels) && written;
    }
    const QIcon icon = RenderedProgramIcon();
    for (const int size : kIconSizes) {
        const QImage pixels = icon.pixmap(QSize(size, size)).toImage();
        written = Write(folder + QStringLiteral("tunara-%1.pixels").arg(size), pixels) && written;
    }
    return written ? 0 : 1;
}
