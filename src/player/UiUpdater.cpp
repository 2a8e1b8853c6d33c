/*
 * Turns the player's insanity and the flashlight's charge into HUD text. Start looks both objects
 * up once, and UpdateUi then reads them on each physics step, passing each number through Show,
 * which keeps the last formatted string per label. A label whose text component or source object
 * is null is left as it was.
 */
#include "player/UiUpdater.h"

#include "player/Flashlight.h"
#include "player/Player.h"
#include "world/Addons.h"

#include <fmt/format.h>

#include <cstdint>

namespace quillmere {

namespace {
} // namespace

UiUpdater* UiUpdater::I() { return Single::Get(); }

void UiUpdater::Describe(platform::FieldSet<UiUpdater>& f) {
    f.Add("bateryText", &UiUpdater::bateryText).Add("insaneText", &UiUpdater::insaneText);
}

void UiUpdater::Awake() { Single::Claim(*this); }

void UiUpdater::Start() {
    player = Player::Instance();
    flashlight = Flashlight::Instance();
    UpdateUi();
}

void UiUpdater::FixedUpdate() { UpdateUi(); }

void UiUpdater::UpdateUi() {
    if (platform::Text* label = bateryText.get(); label && flashlight) {
        Show(*label, "Battery", Addons::ToPercents(flashlight->battery), battery_);
    }
    // The integer division drops the fraction: insane 1 with maxInsane 3 shows 33%.
    if (platform::Text* label = insaneText.get(); label && player) {
        // Widened so that a huge insanity cannot overflow; the result is the
        // 32-bit quotient for every value the game reaches.
        const std::int64_t percent =
            player->maxInsane == 0 ? 0 : static_cast<std::int64_t>(player->insane) * 100 / player->maxInsane;
        Show(*label, "Insane", percent, insane_);
    }
}

void UiUpdater::Show(platform::Text& label, const char* prefix, std::int64_t percent, Shown& shown) {
    // The valid flag forces the first formatting; without it a first percent of 0 would match the
    // default value and leave the label empty.
    if (!shown.valid || shown.value != percent) shown = {true, percent, fmt::format("{}: {}%", prefix, percent)};
    if (label.text != shown.text) label.text = shown.text;
}

} // namespace quillmere
