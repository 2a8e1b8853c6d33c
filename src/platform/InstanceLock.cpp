#include "platform/InstanceLock.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#define QM_INSTANCE_LOCK 1
#endif

namespace quillmere::platform {

InstanceLock::InstanceLock(const std::string& storePath) {
#ifdef QM_INSTANCE_LOCK
    if (storePath == ":memory:") return;
    // Not inherited by a browser the game opens, which would keep it held.
    fd_ = ::open((storePath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // Where not even the lock file can be made, the store cannot be written
    // either and keeps its values in memory: nothing to protect.
    if (fd_ < 0) return;
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        held_ = false;
        ::close(fd_);
        fd_ = -1;
    }
#else
    (void)storePath;
#endif
}

InstanceLock::~InstanceLock() {
#ifdef QM_INSTANCE_LOCK
    if (fd_ >= 0) ::close(fd_);
#endif
}

} // namespace quillmere::platform
