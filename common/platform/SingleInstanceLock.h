#pragma once

#include <QString>

namespace quillet {

// A marker that one running copy of a program holds. The system drops it when the process ends,
// however it ends, so a crashed copy never blocks the next start. On POSIX systems it is an
// exclusive flock on a file; the file itself stays behind and means nothing on its own.
class TSingleInstanceLock {
public:
    TSingleInstanceLock() = default;
    ~TSingleInstanceLock();
    TSingleInstanceLock(const TSingleInstanceLock&) = delete;
    TSingleInstanceLock& operator=(const TSingleInstanceLock&) = delete;

    // Takes the marker named by path (a file path on POSIX). False only when another holder has
    // it; when the marker cannot be made at all the program runs unguarded rather than not at
    // all, and this answers true without holding anything.
    bool Acquire(const QString& path);
    bool Held() const { return handle_ >= 0; }
    void Release();

private:
    int handle_ = -1;
};

} // namespace quillet
