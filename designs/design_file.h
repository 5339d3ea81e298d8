#pragma once

#include <QByteArray>
#include <QString>

namespace tunara {

// The largest design file read: the biggest design a person could type is far smaller, and a
// file of any size is refused before it is read whole. Saving refuses a design larger than this,
// so that every saved file opens again.
inline constexpr qint64 kLargestDesignFile = 64 * 1024 * 1024;

// A file's bytes, or why they could not be read, in words for the error box. Only a regular file
// is read: a folder, a device or a named pipe is refused without waiting on it.
struct FileReading {
    QByteArray bytes;
    QString problem;
};
FileReading ReadDesignFile(const QString& path);

// Writes a file atomically: the new bytes replace the old file whole, or the old file stays as it
// was. Returns why it failed, in words for the error box, or an empty text.
QString WriteDesignFile(const QString& path, const QByteArray& bytes);

// The same without the size limit, for any file the program writes (the PDF report).
QString WriteWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace tunara
