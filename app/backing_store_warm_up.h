#pragma once

#include <thread>

class QWidget;

// Prepares a hidden window's pixel memory ahead of its first paint, on another thread.
//
// The first paint of a window writes into memory that has never been touched, and every page of
// it costs a fault on its first write. In a virtual machine such a fault costs well over ten
// microseconds: the main window's 3 MB are 784 pages and some 10 ms of its start. While the main
// thread lays out the window's text, which needs no pixel memory, another thread has the kernel
// allocate the pages and then writes to each page once, leaving what is there as it was. The
// destructor waits for it: nothing may paint before then.
class BackingStoreWarmUp {
  public:
    explicit BackingStoreWarmUp(QWidget& window);
    ~BackingStoreWarmUp() = default;  // std::jthread joins

    BackingStoreWarmUp(const BackingStoreWarmUp&) = delete;
    BackingStoreWarmUp& operator=(const BackingStoreWarmUp&) = delete;

  private:
    std::jthread toucher_;
};
