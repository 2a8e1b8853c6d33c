/*
 * Closes the bag through the player's inventory toggle, and only while its panel is active, since
 * toggling could otherwise open it.
 */
#include "player/BagClose.h"

#include "player/Player.h"
#include "shell/PanelManager.h"

namespace quillmere {

namespace {
constexpr int kBagPanel = 0;
}

void BagClose::Close() {
    PanelManager* panels = PanelManager::Instance();
    if (!panels || !panels->PanelActive(kBagPanel)) return;
    if (Player* player = Player::Instance()) player->InventoryActive();
}

} // namespace quillmere
