#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Sequence.h"
#include "platform/SingleInstance.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillmere {

class AdditionalDataManager;
class Chest;
class LockInput;

/// The code lock panel. A code-locked chest registers with it and the lock
/// builds that chest's code from run values; the digit wheels on the panel
/// let the player dial a code, and the right one opens the chest. One live
/// instance per run scene; it holds one chest at a time (the last one that
/// registered).
class Lock final : public platform::Component {
public:
    static Lock* Instance();
    /// One per scene; the newest instance is the live one.
    using Single = platform::SingleInstance<Lock, platform::InstanceLifetime::OneSceneNewest()>;

    /// Not read by any behaviour.
    std::string key;
    /// The code lock panel.
    platform::ObjectRef panel;
    /// The digit wheels, most significant digit first.
    std::vector<platform::ComponentRef<LockInput>> lockInputs;
    /// The code that opens the registered chest (0 before any registers).
    std::int32_t code = 0;
    /// The run value holder, cached 0.2 s after the scene starts.
    AdditionalDataManager* adm = nullptr;
    /// The chest a correct code opens; empty before any registers or once it is gone.
    platform::Handle<Chest> currentChest;

    static void Describe(platform::FieldSet<Lock>& f);

    /// Builds the code from the values named in addonValues (each value's
    /// decimal digits, in order; a missing name gives 0), stores it with the
    /// chest and returns it. Leading zeros vanish: 0, 4, 2 give 42. A code
    /// that does not fit a signed 32-bit number is logged and no dial opens it.
    std::int32_t Register(Chest* chest, const std::vector<std::string>& addonValues);
    /// Shows the panel if it is hidden, hides it if it is shown.
    void SetPanel();
    /// Shows (true) or hides (false) the panel. Showing it puts the focus on
    /// the first wheel, so keys and gamepad can dial at once.
    void SetPanel(bool state);
    /// Reads the wheels as one number; when it is the code, the registered
    /// chest gives its content (and hides the panel). "042" matches 42.
    void Check();

    /// Digits written one after another, read as a signed 32-bit number;
    /// none when the text is empty or the number does not fit.
    static std::optional<std::int32_t> ReadCode(const std::string& digits);

protected:
    void Awake() override;
    void Start() override;

private:
    platform::Sequence CacheDataManager();
    AdditionalDataManager* data();

    bool codeReadable_ = true;
};

} // namespace quillmere
