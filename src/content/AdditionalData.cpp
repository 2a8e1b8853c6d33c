/*
 * Builds a per-run value and names its three fields for content.
 */
#include "content/AdditionalData.h"

#include <utility>

namespace quillmere {

// The name is taken by value and moved, so a temporary string is not copied.
AdditionalData::AdditionalData(std::string name, std::int32_t value, AdditionalDataStartType startType)
    : Name(std::move(name)), Value(value), StartType(startType) {}

void AdditionalData::Describe(platform::FieldSet<AdditionalData>& f) {
    f.Add("Name", &AdditionalData::Name).Add("Value", &AdditionalData::Value).Add("StartType", &AdditionalData::StartType);
}

} // namespace quillmere
