#pragma once

#include "content/Item.h"
#include "platform/Component.h"
#include "platform/Sequence.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/render/Sprite.h"

#include <array>
#include <vector>

namespace quillmere {

/// A container that gives its items once: opened with a key item from the
/// inventory, or through the code lock panel when it is code-locked. A key
/// chest may summon the Host instead of simply opening.
///
/// The interaction system calls OpenChest when the player uses a chest that
/// is not yet opened; the code lock calls ReleaseAllItems when the right code
/// is dialled.
class Chest : public platform::Component {
public:
    /// The run values a code-locked chest's code is made of, in this order.
    static constexpr std::array<const char*, 3> kCodeValues{"Red", "Green", "Blue"};

    /// The item that opens the chest; one is used up.
    platform::RecordRef<Item> key;
    /// Items given on opening, in order.
    std::vector<platform::RecordRef<Item>> content;
    /// Opens through the code lock panel instead of the key.
    bool isCodeLocked = false;
    /// Opening with the key summons the Host and removes the chest.
    bool spawnHost = false;
    /// The chest object is removed once opened.
    bool destroyAfterOpened = false;
    /// The content has been given; never goes back to false.
    bool Opened = false;
    /// Optional: the chest's own sprite once opened, so an emptied chest
    /// reads as one at a glance.
    platform::AssetRef<platform::Sprite> openedSprite;

    static void Describe(platform::FieldSet<Chest>& f);

    /// The interaction's way in: toggles the lock panel for a code-locked
    /// chest, else opens with the key if the inventory holds it.
    void OpenChest();
    /// Gives the content once (items that find no free slot are lost), then
    /// OnOpened, hides the lock panel for a code-locked chest and removes the
    /// chest if it is meant to go.
    void ReleaseAllItems();

protected:
    /// Called once, right after the content has been given.
    virtual void OnOpened() {}
    /// A code-locked chest registers with the code lock 1 s after it starts
    /// (for a chest in a room: 1 s after the room is first entered).
    void Start() override;
    /// A code-locked chest whose room was left before it registered
    /// registers as soon as its room is active again.
    void OnEnable() override;

    /// Lists the chest's own fields; derived chests call it from theirs.
    template <class T>
    static void DescribeChest(platform::FieldSet<T>& f) {
        f.Add("key", &Chest::key).Add("content", &Chest::content).Add("isCodeLocked", &Chest::isCodeLocked);
        f.Add("spawnHost", &Chest::spawnHost).Add("destroyAfterOpened", &Chest::destroyAfterOpened);
        f.Add("openedSprite", &Chest::openedSprite);
    }

private:
    platform::Sequence RegisterWithLock();
    void Register();
    void DestroySelf();
    /// An opened chest is no longer offered: no name, no highlight, the
    /// opened sprite.
    void ShowOpened();

    bool started_ = false;
    bool registered_ = false;
};

} // namespace quillmere
