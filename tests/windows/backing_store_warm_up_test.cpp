#include <QBackingStore>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <cstring>

#include "app/backing_store_warm_up.h"
#include "tests/windows/window_test_main.h"

namespace {

const QImage& BackingImage(QWidget& window) {
    return *dynamic_cast<QImage*>(window.backingStore()->paintDevice());
}

class BackingStoreWarmUpTest : public QObject {
    Q_OBJECT

  private slots:
    // The first paint must find the backing store at its own size, or it would make a new one
    // and the touched memory would be thrown away.
    void makesTheBackingStoreAtTheWindowsSize() {
        QWidget window;
        window.resize(1084, 741);
        { const BackingStoreWarmUp warmUp(window); }
        QVERIFY(window.isHidden());
        QCOMPARE(window.backingStore()->size(), window.size());
        QCOMPARE(BackingImage(window).size(), window.size() * window.devicePixelRatio());
    }

    // The pages are written, but with what they already hold.
    void leavesThePixelsAsTheyWere() {
        QWidget window;
        window.resize(300, 200);
        { const BackingStoreWarmUp warmUp(window); }
        QImage& image = const_cast<QImage&>(BackingImage(window));
        auto* pixels = const_cast<uchar*>(image.constBits());
        for (qsizetype i = 0; i < image.sizeInBytes(); ++i)
            pixels[i] = static_cast<uchar>(i * 7 + 3);
        const QByteArray before(reinterpret_cast<const char*>(pixels), image.sizeInBytes());

        { const BackingStoreWarmUp warmUp(window); }

        QCOMPARE(image.constBits(), pixels);
        QVERIFY(std::memcmp(before.constData(), pixels, size_t(before.size())) == 0);
    }
};

}  // namespace

QObject* CreateWindowTest() {
    return new BackingStoreWarmUpTest;
}

#include "backing_store_warm_up_test.moc"
