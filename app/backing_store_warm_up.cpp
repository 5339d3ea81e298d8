#include "app/backing_store_warm_up.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

// Every page is at least this large.
constexpr quintptr kSmallestPage = 4096;

// Has the kernel allocate every page in one call instead of one fault at a time. The writes that
// follow are still needed: in a virtual machine with shadow page tables the program's first
// access to each page traps to the host all the same, but that trap is cheaper once the page
// exists (for the main window some 7 ms in all, against 15 for the writes alone).
void PopulatePages(volatile unsigned char* pixels, qsizetype size) {
#ifdef MADV_POPULATE_WRITE
    const quintptr first = quintptr(pixels) & ~(kSmallestPage - 1);
    const quintptr end =
        (quintptr(pixels) + quintptr(size) + kSmallestPage - 1) & ~(kSmallestPage - 1);
    // Kernels before 5.14 refuse; the writes then do all the work.
    madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)pixels;
    (void)size;
#endif
}

}  // namespace

bool BackingStoreWarmUp::RunsOnThisPlatform() {
    // Both keep the window's pixels in a QImage that resize() allocates and that paintDevice()
    // hands out inside a paint.
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform == QLatin1String("offscreen");
}

BackingStoreWarmUp::BackingStoreWarmUp(QWidget& window) {
    // The platform window and its backing store would be made at the first showing and the first
    // paint; made now, at the size the first paint will ask for, the memory exists to be touched.
    window.winId();
    QBackingStore* store = window.backingStore();
    if (store == nullptr)
        return;
    store->resize(window.size());
    store->beginPaint(QRect(QPoint(0, 0), window.size()));
    paintingStore_ = store;
    QPaintDevice* device = store->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image)
        return;
    const auto& image = static_cast<const QImage&>(*device);
    if (image.isNull())
        return;
    // constBits() leaves the image as it is; bits() could detach it into a copy.
    auto* const pixels = const_cast<volatile unsigned char*>(image.constBits());
    const qsizetype size = image.sizeInBytes();
    toucher_ = std::jthread([pixels, size] {
        PopulatePages(pixels, size);
        // A write, not a read: the first write to a page that was only read still faults.
        for (qsizetype offset = 0; offset < size; offset += qsizetype(kSmallestPage))
            pixels[offset] = pixels[offset];
    });
}

BackingStoreWarmUp::~BackingStoreWarmUp() {
    if (toucher_.joinable())
        toucher_.join();
    if (paintingStore_ != nullptr)
        paintingStore_->endPaint();
}
