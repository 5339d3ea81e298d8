#pragma once

#ifndef _WIN32

#include <signal.h>
#include <sys/resource.h>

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

#endif
