#include "progress/AchivmentTracker.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"

namespace quillmere {

namespace {

platform::Handle<AchivmentTracker>& LiveInstance() {
    static platform::Handle<AchivmentTracker> instance;
    return instance;
}

} // namespace

AchivmentTracker* AchivmentTracker::Instance() { return LiveInstance().get(); }

void AchivmentTracker::Awake() {
    platform::Handle<AchivmentTracker>& live = LiveInstance();
    if (live.get() != nullptr && live.get() != this) {
        platform::Engine::Current().Destroy(gameObject());
        return;
    }
    live = handle<AchivmentTracker>();
}

} // namespace quillmere
