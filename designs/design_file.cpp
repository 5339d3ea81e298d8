#include "designs/design_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tunara {

namespace {

QString TooLarge(qint64 size) {
    return QStringLiteral("Файл слишком велик (%1 МБ): файл расчёта занимает не больше %2 МБ.")
        .arg((size + (1 << 20) - 1) >> 20)
        .arg(kLargestDesignFile >> 20);
}

// "Файл не удалось открыть: Input/output error": the system's own words, when it has any.
QString WithSystemText(const QString& problem, const QString& systemText) {
    return problem +
           (systemText.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + systemText);
}

#ifdef Q_OS_UNIX

QString OpenProblem(int error) {
    switch (error) {
        case ENOENT:
            return QStringLiteral("Файла нет: он удалён или переименован.");
        case EACCES:
        case EPERM:
            return QStringLiteral("Нет прав на чтение файла.");
        default:
            return WithSystemText(QStringLiteral("Файл не удалось открыть"),
                                  QString::fromLocal8Bit(strerror(error)));
    }
}

#endif

}  // namespace

#ifdef Q_OS_UNIX

// Opened without blocking, so that a named pipe with no writer cannot hang the program; only then
// is it known what the name refers to, so nothing can be swapped in between the check and the read.
FileReading ReadDesignFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return {{}, OpenProblem(errno)};
    FileReading reading;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        reading.problem = OpenProblem(errno);
    } else if (S_ISDIR(status.st_mode)) {
        reading.problem = QStringLiteral("Это папка, а не файл.");
    } else if (!S_ISREG(status.st_mode)) {
        reading.problem = QStringLiteral("Это не обычный файл (канал, сокет или устройство).");
    } else if (status.st_size > kLargestDesignFile) {
        reading.problem = TooLarge(status.st_size);
    } else {
        // A file that grows while it is read is cut at one byte past the limit, and refused.
        reading.bytes.resize(static_cast<qsizetype>(status.st_size));
        qsizetype total = 0;
        for (;;) {
            if (total == reading.bytes.size()) {
                if (total > kLargestDesignFile)
                    break;
                reading.bytes.resize(total + 4096);
            }
            const ssize_t read = ::read(descriptor, reading.bytes.data() + total,
                                        static_cast<size_t>(reading.bytes.size() - total));
            if (read < 0 && errno == EINTR)
                continue;
            if (read < 0) {
                reading.problem = OpenProblem(errno);
                break;
            }
            if (read == 0)
                break;
            total += read;
        }
        reading.bytes.truncate(total);
        if (reading.problem.isEmpty() && total > kLargestDesignFile)
            reading.problem = TooLarge(total);
    }
    ::close(descriptor);
    if (!reading.problem.isEmpty())
        reading.bytes.clear();
    return reading;
}

#else

FileReading ReadDesignFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return {{}, QStringLiteral("Файла нет: он удалён или переименован.")};
    if (info.isDir())
        return {{}, QStringLiteral("Это папка, а не файл.")};
    if (!info.isFile())
        return {{}, QStringLiteral("Это не обычный файл (канал, сокет или устройство).")};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, WithSystemText(QStringLiteral("Файл не удалось открыть"), file.errorString())};
    if (file.size() > kLargestDesignFile)
        return {{}, TooLarge(file.size())};
    FileReading reading;
    reading.bytes = file.read(kLargestDesignFile + 1);
    if (reading.bytes.size() > kLargestDesignFile)
        return {{}, TooLarge(reading.bytes.size())};
    if (file.error() != QFileDevice::NoError)
        return {{},
                WithSystemText(QStringLiteral("Файл не удалось прочитать"), file.errorString())};
    return reading;
}

#endif

QString WriteDesignFile(const QString& path, const QByteArray& bytes) {
    if (bytes.size() > kLargestDesignFile)
        return QStringLiteral("Расчёт слишком велик: файл расчёта занимает не больше %1 МБ.")
            .arg(kLargestDesignFile >> 20);
    return WriteWholeFile(path, bytes);
}

namespace {

// Why a write that was cut short or could not be put in place failed, as far as can be told.
QString WriteProblem(const QString& path, qint64 size, const QString& systemText) {
#ifdef Q_OS_WIN
    // Another program holds the old file open without sharing it: it cannot be replaced, nor
    // opened here, though it is no read-only file.
    if (QFileInfo::exists(path)) {
        QFile held(path);
        if (!held.open(QIODevice::Append))
            return QStringLiteral(
                "Файл открыт в другой программе. Закройте его там и сохраните "
                "снова.");
    }
#endif
    const QStorageInfo disk(QFileInfo(path).absolutePath());
    if (disk.isValid() && disk.bytesAvailable() < size)
        return QStringLiteral("Диск заполнен: для файла нужно %1 КБ, а свободно %2 КБ.")
            .arg((size + 1023) / 1024)
            .arg(disk.bytesAvailable() / 1024);
    return WithSystemText(QStringLiteral("Файл не удалось записать, возможно, диск заполнен"),
                          systemText);
}

}  // namespace

QString WriteWholeFile(const QString& path, const QByteArray& bytes) {
    const QFileInfo target(path);
    if (target.isDir())
        return QStringLiteral("Это папка, а не файл.");
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("Папки «%1» нет.").arg(QDir::toNativeSeparators(folder.filePath()));
    // Checked first: the new file is made beside the old one, which a folder open for writing
    // would let it replace, read-only or not.
    if (target.exists() && !target.isWritable())
        return QStringLiteral(
            "Файл только для чтения. Снимите с него запрет на запись или "
            "сохраните под другим именем.");
    if (!folder.isWritable())
        return QStringLiteral("Папка «%1» только для чтения: в ней нельзя создать файл.")
            .arg(QDir::toNativeSeparators(folder.filePath()));

    // The bytes go to a new file beside the old one, which replaces it only once they are all on
    // the disk; writing in place, even as a fallback, could leave half a file.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    // Unbuffered: a write cut short shows at once. Through Qt's buffer it would fail only in the
    // flush of commit(), which does not notice, and half a file would replace the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return WithSystemText(QStringLiteral("В папке «%1» нельзя создать файл")
                                  .arg(QDir::toNativeSeparators(folder.filePath())),
                              file.errorString());
    if (file.write(bytes) != bytes.size()) {
        // A write cut short by a full disk sets no error, and Qt's text is then "Unknown error".
        const QString systemText =
            file.error() == QFileDevice::NoError ? QString() : file.errorString();
        file.cancelWriting();
        return WriteProblem(path, bytes.size(), systemText);
    }
    if (!file.commit())
        return WriteProblem(path, bytes.size(), file.errorString());
    return {};
}

}  // namespace tunara
