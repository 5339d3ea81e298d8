#include <QBackingStore>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <cstring>

#include "app/backing_store_warm_up.h"
#include "tests/windows/window_test_main.h"

namespace {

// The backing store's pixels, looked at inside a paint: outside one it promises no device.
class BackingImage {
  public:
    explicit BackingImage(QWidget& window) : store_(*window.backingStore()) {
        store_.beginPaint(QRect(QPoint(0, 0), window.size()));
        QPaintDevice* device = store_.paintDevice();
        image_ = device != nullptr && device->devType() == QInternal::Image
                     ? static_cast<QImage*>(device)
                     : nullptr;
    }
    ~BackingImage() { store_.endPaint(); }
    QImage& operator*() const { return *image_; }
    QImage* operator->() const { return image_; }

  private:
    QBackingStore& store_;
    QImage* image_;
};

void SkipWhereTheWarmUpDoesNotRun() {
    if (!BackingStoreWarmUp::RunsOnThisPlatform())
        QSKIP("the warm-up runs only where the backing store is an image made by resize()");
}

class BackingStoreWarmUpTest : public QObject {
    Q_OBJECT

  private slots:
    // The first paint must find the backing store at its own size, or it would make a new one
    // and the touched memory would be thrown away.
    void makesTheBackingStoreAtTheWindowsSize() {
        SkipWhereTheWarmUpDoesNotRun();
        QWidget window;
        window.resize(1084, 741);
        { const BackingStoreWarmUp warmUp(window); }
        QVERIFY(window.isHidden());
        QCOMPARE(window.backingStore()->size(), window.size());
        const BackingImage image(window);
        QVERIFY(image.operator->() != nullptr);
        QCOMPARE(image->size(), window.size() * window.devicePixelRatio());
    }

    // The pages are written, but with what they already hold.
    void leavesThePixelsAsTheyWere() {
        SkipWhereTheWarmUpDoesNotRun();
        QWidget window;
        window.resize(300, 200);
        { const BackingStoreWarmUp warmUp(window); }
        uchar* pixels;
        QByteArray before;
        {
            const BackingImage image(window);
            pixels = const_cast<uchar*>(image->constBits());
            for (qsizetype i = 0; i < image->sizeInBytes(); ++i)
                pixels[i] = static_cast<uchar>(i * 7 + 3);
            before = QByteArray(reinterpret_cast<const char*>(pixels), image->sizeInBytes());
        }

        { const BackingStoreWarmUp warmUp(window); }

        const BackingImage image(window);
        QCOMPARE(image->constBits(), pixels);
        QVERIFY(std::memcmp(before.constData(), pixels, size_t(before.size())) == 0);
    }

    // Wherever it runs or not, a warmed-up window shows and paints as any other (on Wayland the
    // warm-up once asked for a buffer that did not exist yet).
    void aWarmedUpWindowShowsAndPaints() {
        QWidget window;
        window.resize(300, 200);
        { const BackingStoreWarmUp warmUp(window); }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!window.grab().isNull());
    }
};

}  // namespace

QObject* CreateWindowTest() {
    return new BackingStoreWarmUpTest;
}

#include "backing_store_warm_up_test.moc"
