/*
 * Passes a returned rune's hit on to the current Watcher, if any.
 */
#include "entities/Rune.h"

#include "entities/Watcher.h"

namespace quillmere {

void Rune::HitReturned() {
    if (Watcher* watcher = Watcher::Current()) watcher->Damage();
}

} // namespace quillmere
