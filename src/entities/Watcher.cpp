#include "entities/Watcher.h"

namespace quillmere {

namespace {
Watcher* current_ = nullptr;
} // namespace

Watcher* Watcher::Current() { return current_; }

void Watcher::Start() {
    current_ = this;
    currentHp = startHp;
}

void Watcher::OnDestroy() {
    if (current_ == this) current_ = nullptr;
}

void Watcher::Damage() { currentHp -= damageTaken; }

} // namespace quillmere
