#include "widgets/pictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QResource>
#if TUNARA_HAS_SVG
#include <QSvgRenderer>
#endif
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace {

// The pixels are stored in the machine's order; every platform the program builds for is
// little-endian.
static_assert(std::endian::native == std::endian::little);

struct PixelsHeader {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t format = 0;  // a QImage::Format with 32 bits a pixel
    std::uint32_t reserved = 0;
};

bool AtUnitPixelRatio() {
    return qGuiApp->devicePixelRatio() == 1.0;
}

}  // namespace

QImage StoredPixels(const QString& resource) {
    const QResource file(resource);
    // Stored uncompressed, the pixels are used where they lie in the program file: nothing is
    // decoded or copied, and the pages are read in only when drawn.
    const bool inPlace = file.compressionAlgorithm() == QResource::NoCompression;
    const QByteArray bytes =
        inPlace ? QByteArray::fromRawData(reinterpret_cast<const char*>(file.data()), file.size())
                : file.uncompressedData();
    PixelsHeader header;
    if (bytes.size() >= qsizetype(sizeof header))
        std::memcpy(&header, bytes.constData(), sizeof header);
    // A picture is far smaller than this bound, which keeps the sizes below from overflowing.
    constexpr std::uint32_t kLargestSide = 1 << 15;
    if (header.width == 0 || header.width > kLargestSide || header.height > kLargestSide)
        return QImage();
    const qsizetype rowBytes = qsizetype(header.width) * 4;
    if (bytes.size() != qsizetype(sizeof header) + rowBytes * qsizetype(header.height))
        return QImage();
    const char* pixels = bytes.constData() + sizeof header;
    if (!inPlace || reinterpret_cast<quintptr>(pixels) % 4 != 0) {
        // Decompressed, or not aligned as an image must be: the image keeps its own copy.
        auto* owner = new QByteArray(bytes.sliced(sizeof header));
        return QImage(
            reinterpret_cast<uchar*>(owner->data()), int(header.width), int(header.height),
            rowBytes, QImage::Format(header.format),
            [](void* data) { delete static_cast<QByteArray*>(data); }, owner);
    }
    return QImage(reinterpret_cast<const uchar*>(pixels), int(header.width), int(header.height),
                  rowBytes, QImage::Format(header.format));
}

QByteArray PixelsFileOf(const QImage& image) {
    const PixelsHeader header{std::uint32_t(image.width()), std::uint32_t(image.height()),
                              std::uint32_t(image.format()), 0};
    QByteArray file(reinterpret_cast<const char*>(&header), sizeof header);
    for (int y = 0; y < image.height(); ++y)
        file.append(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4);
    return file;
}

QPixmap LoadPicture(const QString& name) {
    if (AtUnitPixelRatio())
        return StoredPicture(name, 100);
#if TUNARA_HAS_SVG
    return RenderPicture(QStringLiteral(":/assets/") + name + QStringLiteral(".svg"));
#else
    return StoredPicture(name, StoredScaleFor(qGuiApp->devicePixelRatio()));
#endif
}

int StoredScaleFor(qreal ratio) {
    for (const int scale : kStoredScales) {
        // A ratio a rounding step above a scale factor (1.2500001) is still that factor.
        if (ratio * 100 <= scale + 0.01)
            return scale;
    }
    return std::end(kStoredScales)[-1];
}

QString StoredPictureResource(const QString& name, int scale) {
    if (scale == 100)
        return QStringLiteral(":/assets/%1.pixels").arg(name);
    return QStringLiteral(":/assets/%1@%2.pixels").arg(name).arg(scale);
}

QPixmap StoredPicture(const QString& name, int scale) {
    QImage image = StoredPixels(StoredPictureResource(name, scale));
    if (scale != 100)
        image.setDevicePixelRatio(scale / 100.0);
    return QPixmap::fromImage(std::move(image));
}

QIcon ProgramIcon() {
#if TUNARA_HAS_SVG
    if (!AtUnitPixelRatio())
        return RenderedProgramIcon();
#endif
    QIcon icon;
    for (const int size : kIconSizes)
        icon.addPixmap(QPixmap::fromImage(
            StoredPixels(QStringLiteral(":/assets/tunara-%1.pixels").arg(size))));
#if !TUNARA_HAS_SVG
    for (const int size : kScaledIconSizes)
        icon.addPixmap(QPixmap::fromImage(
            StoredPixels(QStringLiteral(":/assets/tunara-%1.pixels").arg(size))));
#endif
    return icon;
}

#if TUNARA_HAS_SVG

QPixmap RenderPicture(const QString& resource) {
    return RenderPicture(resource, qGuiApp->devicePixelRatio());
}

QPixmap RenderPicture(const QString& resource, qreal ratio) {
    QSvgRenderer renderer(resource);
    // The diagrams are opaque: without an alpha channel nothing checks for one later.
    QImage image(renderer.defaultSize() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), renderer.defaultSize()));
    painter.end();
    return QPixmap::fromImage(std::move(image));
}

QIcon RenderedProgramIcon() {
    return QIcon(QStringLiteral(":/assets/tunara.svg"));
}

#endif
