#pragma once

#include "platform/Component.h"
#include "platform/content/Fields.h"

namespace quillmere {

/// The bag's own Close button: on a phone the open bag covers the Bag
/// button, so the bag closes from inside it (any pointer, keys and the
/// gamepad work too). Closing is the inventory action's own toggle, so the
/// game resumes exactly as when the Bag button closes it.
class BagClose final : public platform::Component {
public:
    static void Describe(platform::FieldSet<BagClose>&) {}

    /// Closes the bag (panel 0 of the run's panels) when it is open.
    void Close();
};

} // namespace quillmere
