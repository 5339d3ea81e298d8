#include "widgets/icon_file.h"

#include <QBuffer>
#include <QtEndian>

namespace {

void AppendLittleEndian16(QByteArray& bytes, quint16 value) {
    const quint16 stored = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&stored), sizeof stored);
}

void AppendLittleEndian32(QByteArray& bytes, quint32 value) {
    const quint32 stored = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&stored), sizeof stored);
}

QByteArray PngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A BITMAPINFOHEADER, the colour rows bottom-up as BGRA, then the mask rows, all transparent
// pixels set: with an alpha channel the mask only serves very old readers.
QByteArray BitmapOf(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    QByteArray bytes;
    AppendLittleEndian32(bytes, 40);
    AppendLittleEndian32(bytes, quint32(width));
    AppendLittleEndian32(bytes, quint32(height * 2));  // the colour rows and the mask rows
    AppendLittleEndian16(bytes, 1);                    // planes
    AppendLittleEndian16(bytes, 32);                   // bits a pixel
    for (int field = 0; field < 6; ++field)            // no compression, sizes and palette unset
        AppendLittleEndian32(bytes, 0);
    for (int y = height - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            AppendLittleEndian32(bytes, row[x]);  // ARGB as a little-endian word is B, G, R, A
    }
    const int maskRowBytes = ((width + 31) / 32) * 4;
    for (int y = height - 1; y >= 0; --y) {
        QByteArray mask(maskRowBytes, '\0');
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (qAlpha(row[x]) == 0)
                mask[x / 8] = char(mask[x / 8] | (0x80 >> (x % 8)));
        }
        bytes.append(mask);
    }
    return bytes;
}

}  // namespace

QByteArray IconFileOf(const QList<QImage>& images) {
    QList<QByteArray> entries;
    for (const QImage& image : images)
        entries.append(image.width() > 255 ? PngOf(image) : BitmapOf(image));

    constexpr quint32 kHeaderBytes = 6;
    constexpr quint32 kDirectoryEntryBytes = 16;
    QByteArray file;
    AppendLittleEndian16(file, 0);  // reserved
    AppendLittleEndian16(file, 1);  // an icon, not a cursor
    AppendLittleEndian16(file, quint16(images.size()));
    quint32 offset = kHeaderBytes + kDirectoryEntryBytes * quint32(images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        // A side of 256 is written as 0.
        file.append(char(images[i].width() & 0xff));
        file.append(char(images[i].height() & 0xff));
        file.append(char(0));  // no palette
        file.append(char(0));  // reserved
        AppendLittleEndian16(file, 1);
        AppendLittleEndian16(file, 32);
        AppendLittleEndian32(file, quint32(entries[i].size()));
        AppendLittleEndian32(file, offset);
        offset += quint32(entries[i].size());
    }
    for (const QByteArray& entry : entries)
        file.append(entry);
    return file;
}
