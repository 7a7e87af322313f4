#include "ui/display/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int OpenRegularFile(const char* nativePath) {
    const int fd = ::open(nativePath, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    // The flag only kept a FIFO from blocking the open; reads then go as usual.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

void CloseFile(int descriptor) {
    if (descriptor >= 0) ::close(descriptor);
}

bool NameTaken(const char* nativePath) {
    struct stat info {};
    return ::lstat(nativePath, &info) == 0;
}
