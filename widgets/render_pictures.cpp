// Usage: render_pictures FOLDER
// Writes the .pixels files that assets/ keeps beside the SVGs, rendered the way the program
// renders the SVGs: at a pixel ratio of 1, and at the other scale factors Windows offers for the
// builds without Qt SVG; and the Windows icon file. Run it after changing an SVG:
//   build/default/widgets/render_pictures assets

#include <QFile>
#include <QGuiApplication>

#include "widgets/fonts.h"
#include "widgets/icon_file.h"
#include "widgets/pictures.h"

#include <algorithm>
#include <iterator>

namespace {

bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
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
        for (const int scale : kStoredScales) {
            const QImage pixels =
                RenderPicture(QStringLiteral(":/assets/%1.svg").arg(picture), scale / 100.0)
                    .toImage();
            const QString path =
                StoredPictureResource(picture, scale).replace(QStringLiteral(":/assets/"), folder);
            written = Write(path, PixelsFileOf(pixels)) && written;
        }
    }
    const QIcon icon = RenderedProgramIcon();
    QList<QImage> iconImages;
    QList<int> sizes(std::begin(kIconSizes), std::end(kIconSizes));
    sizes.append(QList<int>(std::begin(kScaledIconSizes), std::end(kScaledIconSizes)));
    std::sort(sizes.begin(), sizes.end());
    for (const int size : sizes) {
        const QImage pixels = icon.pixmap(QSize(size, size)).toImage();
        written =
            Write(folder + QStringLiteral("tunara-%1.pixels").arg(size), PixelsFileOf(pixels)) &&
            written;
        // Windows shows a program's icon at 16 to 48 pixels, in Explorer at up to 256.
        if (size <= 48 || size == 256)
            iconImages.append(pixels);
    }
    written = Write(folder + QStringLiteral("tunara.ico"), IconFileOf(iconImages)) && written;
    return written ? 0 : 1;
}
