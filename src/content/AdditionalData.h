#pragma once

#include "content/AdditionalDataStartType.h"
#include "platform/content/DescribedCodec.h"

#include <cstdint>
#include <string>

namespace quillmere {

/// A named integer of a level that is rolled anew for every run: the digits
/// of a code lock, a number shown somewhere in the house. Copied by value
/// from the level into the run's value list, where the roll replaces Value.
struct AdditionalData final {
    /// Key the run looks the value up by (exact, case-sensitive).
    std::string Name;
    /// As authored: the start value, or for RandomCode the digit count.
    /// After the roll at level load: the run's value.
    std::int32_t Value = 0;
    AdditionalDataStartType StartType = AdditionalDataStartType::Defalut;

    /// The empty value (no name, 0, Defalut) is what a failed lookup yields.
    AdditionalData() = default;
    AdditionalData(std::string name, std::int32_t value, AdditionalDataStartType startType);

    static void Describe(platform::FieldSet<AdditionalData>& f);
};

} // namespace quillmere
