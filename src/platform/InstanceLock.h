#pragma once

#include <string>

namespace quillmere::platform {

/// Keeps a second running game off a preferences file that one already
/// uses: an exclusive lock on "<file>.lock" beside it, held for the lock's
/// life. The kernel lets the lock go when the process ends, however it ends,
/// so it never goes stale. Where the platform has no such locks, it is
/// always taken.
class InstanceLock final {
public:
    /// Tries to take the lock for the store at storePath (":memory:" needs none).
    explicit InstanceLock(const std::string& storePath);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    /// False when another process (or another lock here) holds it.
    bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = true;
};

} // namespace quillmere::platform
