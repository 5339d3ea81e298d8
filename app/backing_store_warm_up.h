#pragma once

#include <thread>

class QBackingStore;
class QWidget;

// Prepares a hidden window's pixel memory ahead of its first paint, on another thread.
//
// The first paint of a window writes into memory that has never been touched, and every page of
// it costs a fault on its first write. In a virtual machine such a fault costs well over ten
// microseconds: the main window's 3 MB are 784 pages and some 10 ms of its start. While the main
// thread lays out the window's text, which needs no pixel memory, another thread has the kernel
// allocate the pages and then writes to each page once, leaving what is there as it was.
//
// The backing store lends its pixels only between beginPaint() and endPaint(), so the warm-up
// holds a paint open for its whole life: the destructor waits for the thread, then ends it.
// Nothing may paint meanwhile. It runs only on the platforms whose backing store is an image made
// by resize() (X11 and the offscreen platform); elsewhere, Wayland among them, there may be no
// buffer before the first real paint, and it does nothing.
class BackingStoreWarmUp {
  public:
    explicit BackingStoreWarmUp(QWidget& window);
    ~BackingStoreWarmUp();

    BackingStoreWarmUp(const BackingStoreWarmUp&) = delete;
    BackingStoreWarmUp& operator=(const BackingStoreWarmUp&) = delete;

    // Whether this platform's windows are warmed up at all.
    static bool RunsOnThisPlatform();

  private:
    QBackingStore* paintingStore_ = nullptr;
    std::jthread toucher_;
};
