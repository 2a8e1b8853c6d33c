/*
 * Start launches a sequence that waits and then destroys the object; it belongs to this component,
 * so deactivating the object first ends it without the removal.
 */
#include "world/decor/DestoyAfterTime.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace quillmere {

void DestoyAfterTime::Describe(platform::FieldSet<DestoyAfterTime>& f) { f.Add("time", &DestoyAfterTime::time); }

void DestoyAfterTime::Start() { StartSequence(DestroyLater()); }

platform::Sequence DestoyAfterTime::DestroyLater() {
    co_await platform::Wait(time);
    platform::Engine::Current().Destroy(gameObject());
}

} // namespace quillmere
