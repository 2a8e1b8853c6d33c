#pragma once

#include "content/AdditionalData.h"
#include "platform/Component.h"
#include "platform/SingleInstance.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quillmere {

/// Holds the run's rolled per-level values (code digits, numbers shown in
/// the house) and answers lookups by name. One live instance per run scene.
///
/// The house hands the level's values over with SetList when the level
/// loads, before any room, chest, number display or lock looks them up; the
/// values then stay fixed for the run.
class AdditionalDataManager final : public platform::Component {
public:
    static AdditionalDataManager* Instance();
    /// One per scene; the newest instance is the live one.
    using Single = platform::SingleInstance<AdditionalDataManager, platform::InstanceLifetime::OneSceneNewest()>;

    /// The run's values, in the level's order, after the roll.
    std::vector<AdditionalData> DataList;

    /// Replaces DataList by a copy of the list and rolls every entry in order.
    /// An entry whose roll cannot be made (a RandomCode digit count outside
    /// 1 to 9) is logged and gets the value 0; the other entries still roll.
    void SetList(std::vector<AdditionalData> list);
    /// The first entry whose Name equals key exactly; the empty value (no
    /// name, 0, Defalut) when there is none.
    AdditionalData GetData(const std::string& key) const;
    /// GetData(key).Value: 0 for a key no entry has.
    std::int32_t GetValue(const std::string& key) const;
    /// Whether an entry of that name exists.
    bool HasItem(const std::string& key) const;
    /// One entry's roll: Name and StartType kept, Value by the start type
    /// (RandomCode: that many random digits read as a number; RandomNumber: a
    /// digit 0-9; Defalut: unchanged; anything else: 0). Throws what
    /// Randomizer::RandomNumberCodeString throws for a bad digit count.
    static AdditionalData Reroll(AdditionalData entry);

protected:
    void Awake() override;
};

} // namespace quillmere
