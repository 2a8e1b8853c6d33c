#pragma once

#include "platform/ui/PointerEventData.h"

namespace quillmere::platform {

/// Implemented by components that take the mouse wheel (the nearest one up
/// from the object under the pointer gets it).
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& event) = 0;
};

} // namespace quillmere::platform
