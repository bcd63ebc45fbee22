/*
 * Replaces a file through a temporary sibling made by mkstemp. The bytes are written, the mode is
 * set, the data is fsynced, the descriptor is closed, then rename swaps the file in and the folder
 * is fsynced so the new name lasts. Each failure after the temporary file exists unlinks it and
 * raises Exception with the errno text, and Fd closes descriptors on every exit path.
 */
#include "SafeFile.h"

#include "Exception.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace quillet {
namespace {

// Closes a POSIX descriptor when the scope ends.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    // Gives up ownership so the destructor skips the close; used where the result of close must be
    // checked.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

QString ErrnoText() { return QString::fromLocal8Bit(std::strerror(errno)); }

[[noreturn]] void Fail(const QString& what, const QString& path) {
    throw Exception(QStringLiteral("Cannot %1 \"%2\": %3").arg(what, path, ErrnoText()));
}

} // namespace

void WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    const QByteArray target = QFile::encodeName(path);
    const QFileInfo info(path);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    // mkstemp rewrites the six X characters in place, so this must be a writable buffer; keeping
    // it beside the target keeps it on the same file system, which rename needs.
    QByteArray temp = target + ".tmp-XXXXXX";

    Fd fd(::mkstemp(temp.data()));
    if (fd.get() < 0)
        Fail(QStringLiteral("create a temporary file for"), path);
    auto removeTemp = [&] { ::unlink(temp.constData()); };

    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd.get(), data, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // unlink may change errno, so it is saved and restored for Fail's message.
            const int saved = errno;
            removeTemp();
            errno = saved;
            Fail(QStringLiteral("write"), path);
        }
        // write may accept fewer bytes than asked, so the loop advances by what was written until
        // nothing is left.
        data += n;
        left -= n;
    }
    // mkstemp creates 0600; keep the mode of the file being replaced, else an ordinary one.
    struct stat old {};
    ::fchmod(fd.get(), ::stat(target.constData(), &old) == 0 ? (old.st_mode & 07777) : 0644);
    if (::fsync(fd.get()) != 0) {
        const int saved = errno;
        removeTemp();
        errno = saved;
        Fail(QStringLiteral("flush"), path);
    }
    if (::close(fd.release()) != 0) {
        const int saved = errno;
        removeTemp();
        errno = saved;
        Fail(QStringLiteral("close"), path);
    }
    if (::rename(temp.constData(), target.constData()) != 0) {
        const int saved = errno;
        removeTemp();
        errno = saved;
        Fail(QStringLiteral("replace"), path);
    }
    // A folder that cannot be opened or synced is ignored, because the rename has already
    // happened.
    Fd dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
}

QByteArray ReadWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    return file.readAll();
}

} // namespace quillet
