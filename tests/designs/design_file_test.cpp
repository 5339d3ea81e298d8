// Reading and writing design files: only a regular file within the limit is read, and nothing
// that is not one makes the program wait; a write replaces the old file whole or leaves it as it
// was, with nothing left beside it.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <string>

#include "designs/design_file.h"
#include "tests/support/file_size_limit.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tunara {
namespace {

std::string Utf8(const QString& text) {
    return text.toStdString();
}

class DesignFileTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()) << Utf8(folder_.errorString()); }

    QString PathOf(const char* name) const { return folder_.filePath(QLatin1String(name)); }

    // Everything in the folder, hidden files included: a temporary file left by a failed write
    // would show here.
    QStringList Entries() const {
        return QDir(folder_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    }

    static void Put(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << Utf8(file.errorString());
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    static QByteArray Contents(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << Utf8(path);
        return file.readAll();
    }

    QTemporaryDir folder_;
};

TEST_F(DesignFileTest, ReadsARegularFileByteForByte) {
    const QByteArray bytes("{\"a\": 1}\r\n\0\xFF\xFE end", 17);
    Put(PathOf("design.tunara"), bytes);
    const FileReading reading = ReadDesignFile(PathOf("design.tunara"));
    EXPECT_EQ(Utf8(reading.problem), "");
    EXPECT_EQ(reading.bytes, bytes);
}

// The reader has nothing to refuse here: it is the JSON reading that finds the file empty.
TEST_F(DesignFileTest, ReadsAnEmptyFile) {
    Put(PathOf("empty.tunara"), {});
    const FileReading reading = ReadDesignFile(PathOf("empty.tunara"));
    EXPECT_EQ(Utf8(reading.problem), "");
    EXPECT_TRUE(reading.bytes.isEmpty());
}

// Sizes around the limit, and one far beyond it. The files are sparse: a refused one must be
// refused by its size, before anything is read.
struct SizeCase {
    const char* name;
    qint64 size;
    bool read;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.name;
}

class DesignFileSize : public DesignFileTest, public testing::WithParamInterface<SizeCase> {};

TEST_P(DesignFileSize, IsReadOnlyWithinTheLimit) {
    const SizeCase& c = GetParam();
    {
        QFile file(PathOf("large.tunara"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(c.size)) << Utf8(file.errorString());
    }
    const FileReading reading = ReadDesignFile(PathOf("large.tunara"));
    if (c.read) {
        EXPECT_EQ(Utf8(reading.problem), "");
        EXPECT_EQ(reading.bytes.size(), c.size);
    } else {
        EXPECT_TRUE(reading.problem.contains(QStringLiteral("слишком велик")))
            << Utf8(reading.problem);
        EXPECT_TRUE(reading.bytes.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, DesignFileSize,
                         testing::Values(SizeCase{"AtTheLimit", kLargestDesignFile, true},
                                         SizeCase{"OneByteOver", kLargestDesignFile + 1, false},
                                         SizeCase{"OneGibibyte", qint64(1) << 30, false}),
                         [](const testing::TestParamInfo<SizeCase>& info) {
                             return std::string(info.param.name);
                         });

// What the reader refuses without reading, each with the reason the error box must give.
struct RefusedFile {
    const char* name;
    // Makes the file in the folder and returns its path; an empty path skips the case.
    QString (*make)(const QString& folder);
    const char* reason;
    const char* skipReason = "";
};

void PrintTo(const RefusedFile& c, std::ostream* os) {
    *os << c.name;
}

class ReadDesignFileRefuses : public DesignFileTest,
                              public testing::WithParamInterface<RefusedFile> {};

TEST_P(ReadDesignFileRefuses, WithTheReasonAndNoBytes) {
    const QString path = GetParam().make(folder_.path());
    if (path.isEmpty())
        GTEST_SKIP() << GetParam().skipReason;
    const FileReading reading = ReadDesignFile(path);
    EXPECT_TRUE(reading.problem.contains(QString::fromUtf8(GetParam().reason)))
        << Utf8(reading.problem);
    EXPECT_TRUE(reading.bytes.isEmpty());
}

QString Made(const QString& folder, const char* name, const QByteArray& bytes) {
    const QString path = QDir(folder).filePath(QLatin1String(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadDesignFileRefuses,
    testing::Values(RefusedFile{"Folder",
                                [](const QString& folder) {
                                    QDir(folder).mkdir(QStringLiteral("design.tunara"));
                                    return QDir(folder).filePath(QStringLiteral("design.tunara"));
                                },
                                "Это папка, а не файл"},
                    RefusedFile{"Missing",
                                [](const QString& folder) {
                                    return QDir(folder).filePath(QStringLiteral("missing.tunara"));
                                },
                                "Файла нет: он удалён или переименован"}
#ifndef _WIN32
                    ,
                    // Opening a named pipe for reading waits for a writer unless told not to: this
                    // would hang for ever (until the test's timeout) if the reader waited.
                    RefusedFile{"NamedPipeWithNoWriter",
                                [](const QString& folder) {
                                    const QString path =
                                        QDir(folder).filePath(QStringLiteral("pipe.tunara"));
                                    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0
                                               ? path
                                               : QString();
                                },
                                "не обычный файл", "no named pipe could be made"},
                    // A device that never ends: read, it would fill the memory up to the limit.
                    RefusedFile{"Device",
                                [](const QString&) { return QStringLiteral("/dev/zero"); },
                                "не обычный файл"},
                    RefusedFile{"Unreadable",
                                [](const QString& folder) {
                                    if (::geteuid() == 0)
                                        return QString();
                                    const QString path = Made(folder, "locked.tunara", "{}");
                                    QFile::setPermissions(path, {});
                                    return path;
                                },
                                "Нет прав на чтение файла",
                                "root reads a file without read permission; "
                                "design_file_tests_unprivileged runs this case as nobody"}
#endif
                    ),
    [](const testing::TestParamInfo<RefusedFile>& info) { return std::string(info.param.name); });

// Both writers keep the same promises; only the design writer has a size limit.
struct Writer {
    const char* name;
    QString (*write)(const QString& path, const QByteArray& bytes);
};

void PrintTo(const Writer& c, std::ostream* os) {
    *os << c.name;
}

class WriteFile : public DesignFileTest, public testing::WithParamInterface<Writer> {
  protected:
    QString Write(const QString& path, const QByteArray& bytes) {
        return GetParam().write(path, bytes);
    }
};

TEST_P(WriteFile, WritesAndReplaces) {
    const QString path = PathOf("design.tunara");
    const QByteArray first(100000, 'a');
    EXPECT_EQ(Utf8(Write(path, first)), "");
    EXPECT_EQ(Contents(path), first);
    // Shorter, so that a write in place that kept the old tail would show.
    const QByteArray second("{\"b\": 2}\n");
    EXPECT_EQ(Utf8(Write(path, second)), "");
    EXPECT_EQ(Contents(path), second);
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("design.tunara")});
}

TEST_P(WriteFile, RefusesAMissingFolder) {
    const QString path = PathOf("missing/design.tunara");
    EXPECT_FALSE(Write(path, "{}").isEmpty());
    EXPECT_TRUE(Entries().isEmpty());
}

TEST_P(WriteFile, RefusesToReplaceAFolder) {
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("design.tunara")));
    EXPECT_FALSE(Write(PathOf("design.tunara"), "{}").isEmpty());
    EXPECT_TRUE(QFileInfo(PathOf("design.tunara")).isDir());
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("design.tunara")});
}

#ifndef _WIN32

TEST_P(WriteFile, ThatFailsMidwayKeepsTheOldFileWhole) {
    const QString path = PathOf("design.tunara");
    const QByteArray old("{\"old\": true}\n");
    Put(path, old);
    // A write larger than Qt's buffer, and one that fits in it: that one would fail only when
    // the buffer is flushed.
    for (const auto& [limit, size] : {std::pair{64 * 1024, 1 << 20}, std::pair{16, 400}}) {
        SCOPED_TRACE(size);
        QString problem;
        {
            FileSizeLimit lowered(limit);
            ASSERT_TRUE(lowered.ok());
            problem = Write(path, QByteArray(size, 'n'));
        }
        EXPECT_TRUE(problem.contains(QStringLiteral("диск"))) << Utf8(problem);
        // A write cut short sets no error in Qt: its placeholder text must not reach the box.
        EXPECT_FALSE(problem.contains(QStringLiteral("Unknown error"))) << Utf8(problem);
        EXPECT_EQ(Contents(path), old);
        EXPECT_EQ(Entries(), QStringList{QStringLiteral("design.tunara")});
    }
}

#endif

// The failures a user meets, each told with its own reason whichever writer meets it; the old
// file stays whole in every case and nothing is left beside it.

TEST_P(WriteFile, RefusesAReadOnlyFile) {
#ifndef _WIN32
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes over a read-only file; design_file_tests_unprivileged runs "
                        "this case as nobody";
#endif
    const QString path = PathOf("design.tunara");
    const QByteArray old("{\"old\": true}\n");
    Put(path, old);
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
    const QString problem = Write(path, "{}");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_TRUE(problem.contains(QStringLiteral("Файл только для чтения"))) << Utf8(problem);
    EXPECT_EQ(Contents(path), old);
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("design.tunara")});
}

TEST_P(WriteFile, RefusesAReadOnlyFolder) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows takes no folder for read-only by its attribute";
#else
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder; design_file_tests_unprivileged runs "
                        "this case as nobody";
    const QString path = PathOf("design.tunara");
    const QByteArray old("{\"old\": true}\n");
    Put(path, old);
    ASSERT_TRUE(QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::ExeOwner));
    const QString problem = Write(path, "{}");
    QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(problem.contains(QStringLiteral("только для чтения: в ней нельзя создать файл")))
        << Utf8(problem);
    EXPECT_TRUE(problem.contains(QDir::toNativeSeparators(folder_.path()))) << Utf8(problem);
    EXPECT_EQ(Contents(path), old);
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("design.tunara")});
#endif
}

// On a disk really full: a small tmpfs of this test's own (on_small_disk.sh), filled up.
TEST_P(WriteFile, SaysTheDiskIsFull) {
    const QString disk = qEnvironmentVariable("TUNARA_SMALL_DISK");
    if (disk.isEmpty())
        GTEST_SKIP() << "no small disk to fill: design_file_tests_small_disk runs this case on one";
    const QString path = QDir(disk).filePath(QStringLiteral("design.tunara"));
    const QString filler = QDir(disk).filePath(QStringLiteral("filler"));
    const QByteArray old("{\"old\": true}\n");
    Put(path, old);
    {
        QFile fill(filler);
        ASSERT_TRUE(fill.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        while (fill.write(block) == block.size()) {
        }
    }
    const QString problem = Write(path, QByteArray(64 * 1024, 'n'));
    QFile::remove(filler);
    EXPECT_TRUE(problem.contains(QStringLiteral("Диск заполнен"))) << Utf8(problem);
    EXPECT_EQ(Contents(path), old);
    EXPECT_EQ(QDir(disk).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("design.tunara")});
    QFile::remove(path);
}

#ifdef _WIN32

// Another program holds the file open and shares it with no one: Windows lets nobody replace it.
TEST_P(WriteFile, SaysAnotherProgramHoldsTheFile) {
    const QString path = PathOf("design.tunara");
    const QByteArray old("{\"old\": true}\n");
    Put(path, old);
    const HANDLE held =
        ::CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
                      GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const QString problem = Write(path, "{}");
    ::CloseHandle(held);
    EXPECT_TRUE(problem.contains(QStringLiteral("Файл открыт в другой программе")))
        << Utf8(problem);
    EXPECT_EQ(Contents(path), old);
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("design.tunara")});
}

#endif

INSTANTIATE_TEST_SUITE_P(Writers, WriteFile,
                         testing::Values(Writer{"WriteDesignFile", WriteDesignFile},
                                         Writer{"WriteWholeFile", WriteWholeFile}),
                         [](const testing::TestParamInfo<Writer>& info) {
                             return std::string(info.param.name);
                         });

// A design the reader would refuse is not saved, and the old file stays.
TEST_F(DesignFileTest, WriteDesignFileRefusesADesignOverTheLimit) {
    const QString path = PathOf("design.tunara");
    const QByteArray old("{\"old\": true}\n");
    Put(path, old);
    EXPECT_FALSE(WriteDesignFile(path, QByteArray(kLargestDesignFile + 1, ' ')).isEmpty());
    EXPECT_EQ(Contents(path), old);
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("design.tunara")});
}

TEST_F(DesignFileTest, WriteWholeFileHasNoLimit) {
    const QString path = PathOf("report.pdf");
    const QByteArray bytes(kLargestDesignFile + 1, 'r');
    EXPECT_EQ(Utf8(WriteWholeFile(path, bytes)), "");
    EXPECT_EQ(QFileInfo(path).size(), bytes.size());
}

}  // namespace
}  // namespace tunara
