#pragma once

#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "platform/content/DescribedCodec.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/ui/Text.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <vector>

namespace quillmere {

/// Captions of the sounds that warn of danger: a short line on screen with
/// the side the sound comes from, for a few seconds. Off unless the player
/// turns them on ("captions" in the preferences store); the lines sit on a
/// canvas of their own, so they follow the interface size.
///
/// The game calls Warn with a sound's key where it plays the sound; the
/// texts of the keys are content (lines). The side is worked out against the
/// middle of the main camera's view, which follows the player.
class Captions final : public platform::Component {
public:
    enum class Side { Around, Left, Right, Above, Below };

    /// One caption text for a key.
    struct Line {
        std::string key;
        std::string text;
        static void Describe(platform::FieldSet<Line>& f);
    };
    /// A caption on screen.
    struct Shown {
        std::string key;
        std::string text;
        Side side = Side::Around;
        double until = 0.0;
    };

    /// Keys of the warning sounds.
    static constexpr const char* kArrival = "arrival";
    static constexpr const char* kShot = "shot";
    static constexpr const char* kGhost = "ghost";
    static constexpr const char* kHunterRun = "hunterRun";
    static constexpr const char* kHostScream = "hostScream";
    static constexpr const char* kHeartbeat = "heartbeat";
    static constexpr const char* kDoorSlam = "doorSlam";
    static constexpr const char* kWhispers = "whispers";

    std::vector<Line> lines;
    /// The rows captions are written into, top to bottom; the newest caption
    /// is at the bottom, and with every row in use the oldest gives way.
    std::vector<platform::ComponentRef<platform::Text>> rows;
    /// Seconds of game time a caption stays.
    float showSeconds = 3.5f;
    /// A sound less than this many world units off the middle of the view,
    /// across and along, is "around" rather than on a side.
    float aroundDistance = 2.5f;

    static void Describe(platform::FieldSet<Captions>& f);
    static Captions* Instance();
    using Single = platform::SingleInstance<Captions, platform::InstanceLifetime::OneSceneNewest()>;

    /// A warning sound is playing, from a world position (none: all around).
    /// Nothing without a live instance, with captions off, or for a key
    /// without a line (logged once per key). The same key already on screen
    /// is renewed rather than shown twice.
    static void Warn(const std::string& key, std::optional<glm::vec2> from = std::nullopt);

    /// The captions on screen, oldest first.
    const std::vector<Shown>& shown() const { return shown_; }
    /// The text a row shows for a caption (the side as an arrow).
    static std::string Display(const Shown& caption);

protected:
    void Awake() override;
    /// Drops the captions whose time is up.
    void Update() override;

private:
    const Line* Find(const std::string& key) const;
    Side SideOf(std::optional<glm::vec2> from) const;
    void Show(const Line& line, Side side);
    void Refresh();

    std::vector<Shown> shown_;
    std::vector<std::string> unknownKeys_;
};

} // namespace quillmere

template <>
struct quillmere::platform::EnumNames<quillmere::Captions::Side> {
    using S = quillmere::Captions::Side;
    static constexpr std::array values{std::pair{"around", S::Around}, std::pair{"left", S::Left},
                                       std::pair{"right", S::Right}, std::pair{"above", S::Above},
                                       std::pair{"below", S::Below}};
};
