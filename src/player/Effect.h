#pragma once

#include "content/EffectType.h"
#include "platform/Handle.h"

namespace quillmere {

class Player;

/// One timed effect on the player. Owned by the timed sequence that runs it
/// (Player::AddEffect); while active the player's queue also lists it.
class Effect final {
public:
    /// duration in seconds of game time; the player is Player::Instance() now.
    Effect(float duration, EffectType effect);
    ~Effect();
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    EffectType Type() const { return type_; }
    void SetType(EffectType type) { type_ = type; }
    float Duration() const { return duration_; }
    void SetDuration(float duration) { duration_ = duration; }
    bool IsActive() const { return isActive_; }

    /// Puts the effect in force once: changes the player's speed (Speed +1,
    /// Slowness -1, other kinds nothing), queues it and refreshes the icons.
    void Start();
    /// Ends it once (a second call, e.g. the timer of an effect the cap
    /// already ended, does nothing): undoes the speed change, leaves the queue
    /// and refreshes the icons.
    void End();

    platform::Handle<Player> player;

private:
    float SpeedChange() const;

    EffectType type_;
    float duration_;
    bool isActive_ = false;
};

} // namespace quillmere
