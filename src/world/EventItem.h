#pragma once

#include "platform/Component.h"
#include "platform/content/Fields.h"

#include <cstdint>

namespace quillmere {

/// Makes its object exist on one calendar day of the year only (local date):
/// on any other day the object deactivates itself when it is created.
class EventItem final : public platform::Component {
public:
    /// Day of the month, 1 to 31.
    std::int32_t day = 1;
    /// Month, 1 to 12.
    std::int32_t month = 1;

    static void Describe(platform::FieldSet<EventItem>& f);

protected:
    void Awake() override;
};

} // namespace quillmere
