#include "SingleInstanceLock.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quillet {

TSingleInstanceLock::~TSingleInstanceLock() {
    Release();
}

bool TSingleInstanceLock::Acquire(const QString& path) {
    Release();
    const QByteArray name = QFile::encodeName(path);
    // Not inherited by programs we start, so a started installer or new copy does not keep it.
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return true;
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const bool taken = errno == EWOULDBLOCK;
        ::close(fd);
        return !taken;
    }
    handle_ = fd;
    return true;
}

void TSingleInstanceLock::Release() {
    if (handle_ < 0)
        return;
    ::flock(handle_, LOCK_UN);
    ::close(handle_);
    handle_ = -1;
}

} // namespace quillet
