#include "player/TutorialCoach.h"

#include "content/InteractionType.h"
#include "content/Level.h"
#include "entities/Spawner.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/UiRect.h"
#include "player/Flashlight.h"
#include "player/Interaction.h"
#include "player/Inventory.h"
#include "player/KeyNames.h"
#include "player/Player.h"
#include "player/Slot.h"
#include "shell/PanelManager.h"
#include "world/Map.h"
#include "world/Room.h"
#include "world/TutorialDoor.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace quillmere {

namespace {

using Step = TutorialCoach::Step;

/// The action whose key each lesson shows beside its line (empty: none).
constexpr std::array<std::string_view, TutorialCoach::kStepCount> kStepActions{
    "Movement", "Flashlight", "Interact", "Inventory", KeyNames::kSubmit, "Inventory",
    "Movement", "Mirror",     "Mirror",   "Interact",  "Interact",        "Movement",
};

constexpr int kInventoryPanel = 0;

bool BagOpen() {
    PanelManager* panels = PanelManager::Instance();
    return panels && panels->PanelActive(kInventoryPanel);
}

std::int32_t ItemsHeld() {
    Inventory* inventory = Inventory::Instance();
    if (!inventory) return 0;
    std::int32_t held = 0;
    for (const auto& ref : inventory->slots) {
        if (const Slot* slot = ref.get(); slot && slot->content) held += slot->count;
    }
    return held;
}

TutorialDoor* WayOut(std::int32_t room) {
    Map* map = Map::Instance();
    if (!map || room < 0 || room >= static_cast<std::int32_t>(map->roomsObjects.size())) return nullptr;
    Room* exitRoom = map->roomsObjects[static_cast<std::size_t>(room)];
    return exitRoom ? exitRoom->gameObject().GetComponentInChildren<TutorialDoor>(true) : nullptr;
}

} // namespace

void TutorialCoach::Describe(platform::FieldSet<TutorialCoach>& f) {
    f.Add("texts", &TutorialCoach::texts).Add("panel", &TutorialCoach::panel);
    f.Add("line", &TutorialCoach::line).Add("hint", &TutorialCoach::hint);
    f.Add("walkDistance", &TutorialCoach::walkDistance).Add("nudgeAfter", &TutorialCoach::nudgeAfter);
}

bool TutorialCoach::AllLearnt() const {
    for (std::size_t i = 0; i < static_cast<std::size_t>(Step::Exit); ++i) {
        if (!done_[i]) return false;
    }
    return true;
}

void TutorialCoach::Start() {
    const Level* level = Map::LevelInPlay();
    active_ = level && level->isTutorial;
    if (active_ && texts.size() != kStepCount) {
        platform::Log::Error("TutorialCoach: " + std::to_string(texts.size()) + " texts for " +
                             std::to_string(kStepCount) + " lessons; the lessons stay hidden");
        active_ = false;
    }
    Show(Step::None);
    if (!active_) SetEnabled(false);
}

bool TutorialCoach::KnowRooms(const Player& player) {
    if (roomsKnown_) return true;
    Map* map = Map::Instance();
    if (!map || map->roomsObjects.empty()) return false;
    startRoom_ = player.currentRoom;
    lastRoom_ = map->LastRoom() ? map->LastRoom()->Index() : -1;
    for (Room* room : map->roomsObjects) {
        if (!room) continue;
        if (Spawner* idol = room->gameObject().GetComponentInChildren<Spawner>(true)) {
            practiceRoom_ = room->Index();
            idol_ = idol->gameObject().handle();
            break;
        }
    }
    roomsKnown_ = true;
    return true;
}

void TutorialCoach::LateUpdate() {
    Player* player = Player::Instance();
    if (!player || player->runEnded() || !KnowRooms(*player)) {
        Show(Step::None);
        return;
    }
    Observe(*player);
    Show(player->IsBeetweenRooms ? Step::None : Choose(*player));
    quiet_ = current_ == Step::None ? quiet_ + platform::Time::deltaTime() : 0.0f;
    if (AllLearnt()) OpenTheWayOut();
}

void TutorialCoach::Observe(Player& player) {
    const glm::vec2 at(player.transform().position());
    // A door passage moves the player at once; only walking counts.
    if (placed_ && !player.IsBeetweenRooms) walked_ += glm::distance(at, lastAt_);
    lastAt_ = at;
    placed_ = true;
    if (walked_ >= walkDistance) Mark(Step::Walk);

    if (const Flashlight* light = player.flashlight.get()) {
        if (light->flashLightOn != lightWas_ && lightSeen_) ++lightSwitches_;
        lightWas_ = light->flashLightOn;
        lightSeen_ = true;
        if (lightSwitches_ >= 2) Mark(Step::Light);
    }

    if (player.stats.size() > 2 && player.stats[2] > 0) Mark(Step::Search);

    const bool bagOpen = BagOpen();
    const std::int32_t held = ItemsHeld();
    if (bagOpen) Mark(Step::Bag);
    if (bagOpen && bagWasOpen_ && itemsHeld_ >= 0 && held < itemsHeld_) Mark(Step::Item);
    if (!bagOpen && bagWasOpen_ && done(Step::Item)) Mark(Step::CloseBag);
    bagWasOpen_ = bagOpen;
    itemsHeld_ = held;

    if (player.currentRoom == lastRoom_) Mark(Step::Door);
    if (player.mirrorActive) Mark(Step::Mirror);
    if (practiceRoom_ < 0 || !idol_.get() || idol_.get()->destroyed()) {
        Mark(Step::Mirror);
        Mark(Step::ReturnShot);
    }
    if (player.IsHiding) Mark(Step::Hide);
    if (wasHiding_ && !player.IsHiding) Mark(Step::Leave);
    wasHiding_ = player.IsHiding;
}

TutorialCoach::Step TutorialCoach::Choose(Player& player) const {
    if (player.IsHiding) return done(Step::Leave) ? Step::None : Step::Leave;
    if (BagOpen()) {
        if (!done(Step::Item) && itemsHeld_ > 0) return Step::Item;
        if (done(Step::Item) && !done(Step::CloseBag)) return Step::CloseBag;
        return Step::None;
    }
    const Interaction* reach = player.closestInteract;
    if (reach && reach->CanInteract()) {
        if (reach->interactionType == InteractionType::Loot && !done(Step::Search)) return Step::Search;
        if (reach->interactionType == InteractionType::Hide && !done(Step::Hide)) return Step::Hide;
    }
    if (!done(Step::Walk)) return Step::Walk;
    if (!done(Step::Light)) return Step::Light;
    if (!done(Step::Bag) && itemsHeld_ > 0) return Step::Bag;
    const std::int32_t room = player.currentRoom;
    if (room == practiceRoom_ && !done(Step::ReturnShot)) return done(Step::Mirror) ? Step::ReturnShot : Step::Mirror;
    // The room's furniture lesson waits for the furniture to be in reach;
    // a player who wanders a while without finding it is pointed to it.
    Step pending = Step::None;
    if (room == startRoom_ && !done(Step::Search)) pending = Step::Search;
    if (room == lastRoom_ && !done(Step::Hide)) pending = Step::Hide;
    if (pending != Step::None) return quiet_ >= nudgeAfter ? pending : Step::None;
    if (room == lastRoom_) {
        const TutorialDoor* door = WayOut(lastRoom_);
        return door && door->open() ? Step::Exit : Step::None;
    }
    return Step::Door;
}

void TutorialCoach::Show(Step step) {
    current_ = step;
    const bool visible = step != Step::None;
    if (platform::GameObject* shown = panel.get(); shown && shown->activeSelf() != visible) shown->SetActive(visible);
    if (!visible) return;
    const auto index = static_cast<std::size_t>(step);
    if (platform::Text* text = line.get()) text->text = texts[index];
    KeyHint* key = hint.get();
    if (!key) return;
    key->action = std::string(kStepActions[index]);
    key->Refresh(); // this frame, whichever of the two is updated first
    CentreWithHint(*key);
}

void TutorialCoach::CentreWithHint(const KeyHint& key) {
    // The line and its hint are centred as one: the text moves aside by half
    // of what the hint takes ("Space / RMB" is wide, a touch screen has none).
    platform::Text* text = line.get();
    auto* lineRect = text ? text->gameObject().GetComponent<platform::UiRect>() : nullptr;
    const auto* hintRect = key.gameObject().GetComponent<platform::UiRect>();
    if (!lineRect || !hintRect) return;
    if (!lineBaseTaken_) {
        lineBaseX_ = lineRect->anchoredPosition.x;
        lineBaseTaken_ = true;
    }
    const float taken = key.shown().empty() ? 0.0f : hintRect->sizeDelta.x + key.gap;
    lineRect->anchoredPosition.x = lineBaseX_ + taken * 0.5f;
    FitPanel(*text, *lineRect, taken);
}

void TutorialCoach::FitPanel(const platform::Text& text, const platform::UiRect& lineRect, float taken) {
    // The panel holds the line and its hint as they draw at the whole
    // interface size. Where the canvas cannot grow that far (on a phone the
    // on-screen controls hold it back) the text still reaches the whole size,
    // and a long lesson with a wide hint would run past a panel of its
    // configured width; a short one keeps that width.
    platform::GameObject* shown = panel.get();
    auto* panelRect = shown ? shown->GetComponent<platform::UiRect>() : nullptr;
    if (!panelRect) return;
    if (!panelBaseTaken_) {
        panelBaseWidth_ = panelRect->sizeDelta.x;
        panelBaseTaken_ = true;
    }
    const float margins = -lineRect.sizeDelta.x; // the line is the panel less its margins
    const float needed = taken + text.MeasureWhole().x + margins;
    panelRect->sizeDelta.x = std::max(panelBaseWidth_, std::ceil(needed));
}

void TutorialCoach::OpenTheWayOut() const {
    // The exit's own wait counts only while its room is active; once every
    // lesson is learnt there is nothing left to wait for.
    TutorialDoor* door = WayOut(lastRoom_);
    if (door && !door->open() && door->timer <= door->timeToOpen) door->timer = door->timeToOpen;
}

} // namespace quillmere
