#pragma once

#include "platform/Component.h"

#include <cstdint>

namespace quillmere {

/// The Watcher: shows up after a door passage, seals the room and fires
/// runes until enough of them are returned by the mirror.
///
/// For now only what a returned rune needs: the live Watcher (Current, set
/// on its first frame) and the hit it takes (Damage). The rest of its
/// behaviour comes with the Watcher itself.
class Watcher final : public platform::Component {
public:
    std::int32_t startHp = 100;    ///< health at appearance
    std::int32_t damageTaken = 25; ///< health lost per returned rune
    std::int32_t currentHp = 0;    ///< startHp from the first frame on

    /// The most recently started Watcher, or null when none is alive.
    static Watcher* Current();
    /// One returned rune's hit.
    void Damage();

protected:
    void Start() override;
    void OnDestroy() override;
};

} // namespace quillmere
