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

#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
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

TEST_F(DesignFileTest, RefusesAFolder) {
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("design.tunara")));
    const FileReading reading = ReadDesignFile(PathOf("design.tunara"));
    EXPECT_FALSE(reading.problem.isEmpty());
    EXPECT_TRUE(reading.bytes.isEmpty());
}

TEST_F(DesignFileTest, RefusesAMissingFile) {
    const FileReading reading = ReadDesignFile(PathOf("missing.tunara"));
    EXPECT_FALSE(reading.problem.isEmpty());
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

#ifndef _WIN32

// Opening a named pipe for reading waits for a writer unless told not to: this would hang for
// ever (until the test's timeout) if the reader waited.
TEST_F(DesignFileTest, RefusesANamedPipeWithNoWriterAtOnce) {
    const QByteArray name = QFile::encodeName(PathOf("pipe.tunara"));
    ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);
    const FileReading reading = ReadDesignFile(PathOf("pipe.tunara"));
    EXPECT_FALSE(reading.problem.isEmpty());
    EXPECT_TRUE(reading.bytes.isEmpty());
}

// A device that never ends: read, it would fill the memory up to the limit.
TEST_F(DesignFileTest, RefusesADevice) {
    const FileReading reading = ReadDesignFile(QStringLiteral("/dev/zero"));
    EXPECT_FALSE(reading.problem.isEmpty());
    EXPECT_TRUE(reading.bytes.isEmpty());
}

TEST_F(DesignFileTest, RefusesAnUnreadableFile) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads a file without read permission";
    Put(PathOf("locked.tunara"), "{}");
    ASSERT_TRUE(QFile::setPermissions(PathOf("locked.tunara"), {}));
    const FileReading reading = ReadDesignFile(PathOf("locked.tunara"));
    EXPECT_FALSE(reading.problem.isEmpty());
    EXPECT_TRUE(reading.bytes.isEmpty());
}

#endif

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

// Lowers the largest file this process may write, as a full disk would stop a write, and ignores
// the signal that the system sends with the refusal; restores both when it goes.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ok_ = ::getrlimit(RLIMIT_FSIZE, &saved_) == 0 &&
              ::sigaction(SIGXFSZ, &ignore, &savedAction_) == 0;
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        ok_ = ok_ && ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::sigaction(SIGXFSZ, &savedAction_, nullptr);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return ok_; }

  private:
    rlimit saved_{};
    struct sigaction savedAction_ {};
    bool ok_ = false;
};

TEST_P(WriteFile, ThatFailsMidwayKeepsTheOldFileWhole) {
    const QString path = PathOf("design.tunara");
    const QByteArray old("{\"old\": true}\n");
    Put(path, old);
    QString problem;
    {
        FileSizeLimit limit(64 * 1024);
        ASSERT_TRUE(limit.ok());
        problem = Write(path, QByteArray(1 << 20, 'n'));
    }
    EXPECT_TRUE(problem.contains(QStringLiteral("диск"))) << Utf8(problem);
    // A write cut short sets no error in Qt: its placeholder text must not reach the error box.
    EXPECT_FALSE(problem.contains(QStringLiteral("Unknown error"))) << Utf8(problem);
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
