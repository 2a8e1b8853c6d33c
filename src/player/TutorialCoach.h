#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "player/KeyHint.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quillmere {

class Player;

/// The tutorial's teacher: one short line at a time, with the key hint of
/// the device in use beside it, each shown when it matters (walking at the
/// start, searching once furniture is in reach, the bag once something was
/// found, hiding beside a closet, leaving it while hidden, the mirror in
/// the practice room); a room's furniture lesson is also shown to a player
/// who wanders a while without coming near the furniture. Every lesson done, the way out opens at once rather
/// than after its wait. Outside the tutorial it stays hidden and idle.
class TutorialCoach final : public platform::Component {
public:
    /// The lessons, in the order the texts are configured.
    enum class Step : std::uint8_t {
        Walk,
        Light,
        Search,
        Bag,
        Item,
        CloseBag,
        Door,
        Mirror,
        ReturnShot,
        Hide,
        Leave,
        Exit,
        Count,
        None = Count,
    };
    static constexpr std::size_t kStepCount = static_cast<std::size_t>(Step::Count);

    /// One text per step, in the order of Step.
    std::vector<std::string> texts;
    /// What is shown and hidden with the lesson (the line's backing panel).
    platform::ObjectRef panel;
    platform::ComponentRef<platform::Text> line;
    platform::ComponentRef<KeyHint> hint;
    /// World units of walking that count as having learnt to walk.
    float walkDistance = 1.5f;
    /// Seconds without a lesson shown after which the room's furniture lesson
    /// (search, hide) is shown even though nothing is in reach yet.
    float nudgeAfter = 6.0f;

    static void Describe(platform::FieldSet<TutorialCoach>& f);

    /// The lesson shown now (None while nothing is).
    Step current() const { return current_; }
    bool done(Step step) const { return done_[static_cast<std::size_t>(step)]; }
    /// Every lesson that ends before the way out is done.
    bool AllLearnt() const;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Observe(Player& player);
    Step Choose(Player& player) const;
    void Show(Step step);
    void OpenTheWayOut() const;
    void CentreWithHint(const KeyHint& key);
    void FitPanel(const platform::Text& text, const platform::UiRect& lineRect, float taken);
    void Mark(Step step) { done_[static_cast<std::size_t>(step)] = true; }
    /// Finds the rooms of the lessons once the house stands; false before.
    bool KnowRooms(const Player& player);

    bool active_ = false;
    float quiet_ = 0.0f; ///< game seconds since a lesson was last shown
    bool roomsKnown_ = false;
    std::int32_t startRoom_ = -1;
    std::int32_t practiceRoom_ = -1;
    std::int32_t lastRoom_ = -1;
    platform::Handle<platform::GameObject> idol_;
    Step current_ = Step::None;
    std::array<bool, kStepCount> done_{};
    glm::vec2 lastAt_{0.0f};
    bool placed_ = false;
    float walked_ = 0.0f;
    bool lightWas_ = false;
    bool lightSeen_ = false;
    int lightSwitches_ = 0;
    bool wasHiding_ = false;
    bool bagWasOpen_ = false;
    std::int32_t itemsHeld_ = -1;
    float lineBaseX_ = 0.0f; ///< the line's configured offset, taken on the first lesson
    bool lineBaseTaken_ = false;
    float panelBaseWidth_ = 0.0f; ///< the panel's configured width, the least it takes
    bool panelBaseTaken_ = false;
};

} // namespace quillmere
