#pragma once

#include "platform/Component.h"
#include "platform/Sequence.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/ui/Text.h"

#include <cstdint>

namespace quillmere {

struct Item;

/// The vending machine panel's view of the purse: how many coins the player
/// carries, and a refused purchase said on the panel itself rather than only
/// in the log. The panel's buy buttons go through Buy, which hands the
/// purchase to the live inventory unchanged.
///
/// Hooks: OnEnable clears the refusal; every frame while the panel is open
/// the coin label follows the inventory.
class VendingPurse final : public platform::Component {
public:
    /// The number of coins carried, "7 coins".
    platform::ComponentRef<platform::Text> coinsText;
    /// Shows the inventory's refusal for a while after a purchase failed.
    platform::ComponentRef<platform::Text> noticeText;
    /// How long the refusal stays, in real seconds (the panel may be open
    /// while the game clock stands).
    float noticeSeconds = 2.0f;

    static void Describe(platform::FieldSet<VendingPurse>& f);

    /// Buys item through the inventory; when no coin was spent, the panel
    /// says that the money was not enough.
    void Buy(const Item* item);
    /// The coins the live inventory holds, over every slot.
    static std::int32_t Coins();

protected:
    void OnEnable() override;
    void Update() override;

private:
    void ShowCoins();
    platform::Sequence ShowRefusal();
};

} // namespace quillmere
