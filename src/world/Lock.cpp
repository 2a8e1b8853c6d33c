/*
 * Holds a code and the chest it belongs to, and compares the code with the dials. Register must
 * come first: it builds the code from run values and remembers the chest, replacing any earlier
 * pair. Check then joins the current values of the wheels and has the chest release its items on a
 * match. Both sides go through ReadCode, so they are compared as numbers.
 */
#include "world/Lock.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEventSystem.h"
#include "world/AdditionalDataManager.h"
#include "world/Chest.h"
#include "world/LockInput.h"

#include <charconv>

namespace quillmere {

namespace {
}

Lock* Lock::Instance() { return Single::Get(); }

void Lock::Describe(platform::FieldSet<Lock>& f) {
    f.Add("key", &Lock::key).Add("panel", &Lock::panel).Add("lockInputs", &Lock::lockInputs);
}

void Lock::Awake() { Single::Claim(*this); }

void Lock::Start() { StartSequence(CacheDataManager()); }

platform::Sequence Lock::CacheDataManager() {
    co_await platform::Wait(0.2f);
    adm = AdditionalDataManager::Instance();
}

AdditionalDataManager* Lock::data() {
    // A chest that registers before the cache is filled still gets its code.
    if (!adm) adm = AdditionalDataManager::Instance();
    return adm;
}

// The whole text has to be a number that fits std::int32_t. Empty text, trailing characters and
// overflow such as "9999999999" give nullopt; leading zeros drop out, so "042" is 42.
std::optional<std::int32_t> Lock::ReadCode(const std::string& digits) {
    std::int32_t value = 0;
    const char* begin = digits.data();
    const char* end = begin + digits.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::int32_t Lock::Register(Chest* chest, const std::vector<std::string>& addonValues) {
    std::string digits;
    AdditionalDataManager* values = data();
    // Values are joined as text, not added: 4, 0 and 7 give "407". Without a data manager each
    // counts as 0.
    for (const std::string& name : addonValues) digits += std::to_string(values ? values->GetValue(name) : 0);
    const std::optional<std::int32_t> read = ReadCode(digits);
    codeReadable_ = read.has_value();
    // Dialling the fallback 0 does not open the chest, because Check also tests codeReadable_.
    code = read.value_or(0);
    if (!codeReadable_) platform::Log::Error("The code \"" + digits + "\" cannot be read as a number; no dial opens it");
    currentChest = chest ? chest->handle<Chest>() : platform::Handle<Chest>();
    return code;
}

void Lock::SetPanel() {
    if (!panel) return;
    SetPanel(!panel->activeSelf());
}

void Lock::SetPanel(bool state) {
    if (!panel) return;
    panel->SetActive(state);
    if (!state) return;
    // Focus goes to the first wheel that has a Button; empty entries and wheels without one are
    // passed over.
    for (const auto& wheel : lockInputs) {
        if (!wheel) continue;
        if (auto* button = wheel->gameObject().GetComponent<platform::Button>()) {
            platform::UiEventSystem::Instance().SetFocus(button);
            break;
        }
    }
}

void Lock::Check() {
    std::string digits;
    for (const auto& wheel : lockInputs) {
        if (wheel) digits += std::to_string(wheel->current);
    }
    const std::optional<std::int32_t> dialled = ReadCode(digits);
    if (!dialled || !codeReadable_ || *dialled != code) return;
    // Before any chest registered (or once it is gone) there is nothing to open.
    Chest* chest = currentChest.get();
    if (!chest || chest->Opened) return;
    chest->ReleaseAllItems();
    platform::Log::Info("Chest opened");
}

} // namespace quillmere
