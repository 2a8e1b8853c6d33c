#include "player/InteractionDetector.h"

#include "platform/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "player/Interaction.h"
#include "player/Player.h"
#include "shell/PanelManager.h"

#include <algorithm>

namespace quillmere {

namespace {

void TellPlayer() {
    if (Player* player = Player::Instance()) player->UpdateInteractions();
}

} // namespace

void InteractionDetector::OnTriggerEnter2D(platform::Collider2D& other) {
    // Any collider counts: the interaction decides what it is.
    Interaction* interaction = other.gameObject().GetComponent<Interaction>();
    if (!interaction) return;
    interactionsList.push_back(interaction);
    TellPlayer();
}

void InteractionDetector::OnTriggerExit2D(platform::Collider2D& other) {
    if (Interaction* interaction = other.gameObject().GetComponent<Interaction>()) {
        auto it = std::find(interactionsList.begin(), interactionsList.end(), interaction);
        if (it != interactionsList.end()) interactionsList.erase(it);
        TellPlayer();
    }
    // Walking away from the last interaction closes what it opened (the
    // vending machine's panel) along with any other panel.
    if (interactionsList.empty()) {
        if (PanelManager* panels = PanelManager::Instance()) panels->CloseAllPanels();
    }
}

void InteractionDetector::Forget(const Interaction* interaction) {
    std::erase(interactionsList, interaction);
}

} // namespace quillmere
