#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QTest>
#include <iterator>

#include "tests/windows/window_test_main.h"
#include "widgets/pictures.h"

namespace {

// The .pixels files in assets/ stand in for the SVGs at a pixel ratio of 1: they must hold the
// very pixels the SVGs render to. After an SVG changes, render_pictures writes them again.
class PicturesTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QCOMPARE(qGuiApp->devicePixelRatio(), 1.0); }

    void storedPicturesAreTheirSvgsPixelForPixel_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("scale");
        for (const char* name :
             {"varactor_schemes", "patent_capacitor", "tunable_circuit", "linearisation"}) {
            for (const int scale : kStoredScales)
                QTest::addRow("%s at %d %%", name, scale) << QString::fromLatin1(name) << scale;
        }
    }

    void storedPicturesAreTheirSvgsPixelForPixel() {
#if TUNARA_HAS_SVG
        QFETCH(QString, name);
        QFETCH(int, scale);
        const QImage rendered =
            RenderPicture(QStringLiteral(":/assets/%1.svg").arg(name), scale / 100.0).toImage();
        QVERIFY(!rendered.isNull());
        const QImage loaded =
            (scale == 100 ? LoadPicture(name) : StoredPicture(name, scale)).toImage();
        QCOMPARE(loaded.format(), rendered.format());
        QCOMPARE(loaded.devicePixelRatio(), rendered.devicePixelRatio());
        QCOMPARE(loaded, rendered);
#else
        QSKIP("built without Qt SVG");
#endif
    }

    void storedPicturesKeepTheNaturalSizeAtEveryScale_data() {
        storedPicturesAreTheirSvgsPixelForPixel_data();
    }

    void storedPicturesKeepTheNaturalSizeAtEveryScale() {
        QFETCH(QString, name);
        QFETCH(int, scale);
        const QPixmap natural = StoredPicture(name, 100);
        const QPixmap scaled = StoredPicture(name, scale);
        QVERIFY(!scaled.isNull());
        QCOMPARE(scaled.devicePixelRatio(), scale / 100.0);
        const QSizeF size = scaled.deviceIndependentSize();
        QVERIFY2(
            qAbs(size.width() - natural.width()) < 1 && qAbs(size.height() - natural.height()) < 1,
            qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
    }

    void aPixelRatioTakesTheNearestLargerStoredScale_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("scale");
        QTest::newRow("100 %") << 1.0 << 100;
        QTest::newRow("110 %") << 1.1 << 125;
        QTest::newRow("125 %") << 1.25 << 125;
        QTest::newRow("125 % and a rounding step") << 1.2500001 << 125;
        QTest::newRow("140 %") << 1.4 << 150;
        QTest::newRow("150 %") << 1.5 << 150;
        QTest::newRow("175 %") << 1.75 << 200;
        QTest::newRow("200 %") << 2.0 << 200;
        QTest::newRow("300 %, above every scale") << 3.0 << 200;
    }

    void aPixelRatioTakesTheNearestLargerStoredScale() {
        QFETCH(qreal, ratio);
        QFETCH(int, scale);
        QCOMPARE(StoredScaleFor(ratio), scale);
    }

    void iconIsItsSvgPixelForPixelAtTheSizesTheWindowSystemTakes() {
        const QIcon icon = ProgramIcon();
        QList<int> sizes(std::begin(kIconSizes), std::end(kIconSizes));
#if !TUNARA_HAS_SVG
        sizes.append(QList<int>(std::begin(kScaledIconSizes), std::end(kScaledIconSizes)));
#endif
        QCOMPARE(icon.availableSizes().size(), sizes.size());
        for (const int size : sizes) {
            const QSize extent(size, size);
            QVERIFY(icon.availableSizes().contains(extent));
            QCOMPARE(icon.pixmap(extent).size(), extent);
        }
#if TUNARA_HAS_SVG
        // The scaled sizes are in this test's resources only.
        sizes.append(QList<int>(std::begin(kScaledIconSizes), std::end(kScaledIconSizes)));
        const QIcon rendered = RenderedProgramIcon();
        for (const int size : sizes) {
            const QImage expected = rendered.pixmap(QSize(size, size)).toImage();
            const QImage stored =
                StoredPixels(QStringLiteral(":/assets/tunara-%1.pixels").arg(size));
            QCOMPARE(stored.format(), expected.format());
            QCOMPARE(stored, expected);
        }
#endif
    }

    void aDamagedPixelsFileGivesNoImage() {
        QVERIFY(StoredPixels(QStringLiteral(":/assets/tunara.svg")).isNull());
        QVERIFY(StoredPixels(QStringLiteral(":/no/such/file.pixels")).isNull());
    }
};

}  // namespace

QObject* CreateWindowTest() {
    return new PicturesTest;
}

#include "pictures_test.moc"
