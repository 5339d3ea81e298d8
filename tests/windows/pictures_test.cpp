#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QTest>

#include "tests/windows/window_test_main.h"
#include "widgets/pictures.h"

namespace {

// The .pixels files in assets/ stand in for the SVGs at a pixel ratio of 1: they must hold the
// very pixels the SVGs render to. After an SVG changes, render_pictures writes them again.
class PicturesTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QCOMPARE(qGuiApp->devicePixelRatio(), 1.0); }

    void diagramsAreTheirSvgsPixelForPixel_data() {
        QTest::addColumn<QString>("name");
        for (const char* name :
             {"varactor_schemes", "patent_capacitor", "tunable_circuit", "linearisation"})
            QTest::addRow("%s", name) << QString::fromLatin1(name);
    }

    void diagramsAreTheirSvgsPixelForPixel() {
        QFETCH(QString, name);
        const QImage rendered =
            RenderPicture(QStringLiteral(":/assets/%1.svg").arg(name)).toImage();
        QVERIFY(!rendered.isNull());
        const QImage loaded = LoadPicture(name).toImage();
        QCOMPARE(loaded.format(), rendered.format());
        QCOMPARE(loaded, rendered);
    }

    void iconIsItsSvgPixelForPixelAtTheSizesTheWindowSystemTakes() {
        const QIcon icon = ProgramIcon();
        const QIcon rendered = RenderedProgramIcon();
        QCOMPARE(icon.availableSizes().size(), qsizetype(std::size(kIconSizes)));
        for (const int size : kIconSizes) {
            const QSize extent(size, size);
            QVERIFY(icon.availableSizes().contains(extent));
            const QImage expected = rendered.pixmap(extent).toImage();
            QCOMPARE(icon.pixmap(extent).toImage().format(), expected.format());
            QCOMPARE(icon.pixmap(extent).toImage(), expected);
        }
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
