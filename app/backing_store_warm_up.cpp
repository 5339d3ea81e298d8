#include "app/backing_store_warm_up.h"

#include <QBackingStore>
#include <QImage>
#include <QWidget>

BackingStoreWarmUp::BackingStoreWarmUp(QWidget& window) {
    // The platform window and its backing store would be made at the first showing and the first
    // paint; made now, at the size the first paint will ask for, the memory exists to be touched.
    window.winId();
    QBackingStore* store = window.backingStore();
    if (store == nullptr)
        return;
    store->resize(window.size());
    const auto* image = dynamic_cast<const QImage*>(store->paintDevice());
    if (image == nullptr || image->isNull())
        return;
    // constBits() leaves the image as it is; bits() could detach it into a copy.
    auto* const pixels = const_cast<volatile unsigned char*>(image->constBits());
    const qsizetype size = image->sizeInBytes();
    toucher_ = std::jthread([pixels, size] {
        // Every page is at least 4 KiB. A write, not a read: the first write to a page that was
        // only read still faults.
        constexpr qsizetype kSmallestPage = 4096;
        for (qsizetype offset = 0; offset < size; offset += kSmallestPage)
            pixels[offset] = pixels[offset];
    });
}
