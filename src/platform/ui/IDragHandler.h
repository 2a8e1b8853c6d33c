#pragma once

#include "platform/ui/PointerEventData.h"

namespace quillmere::platform {

/// Implemented by components that follow a held pointer (sliders, sticks,
/// scroll views). The nearest drag handler up from the pressed object gets
/// the drag: at once when it is also the press handler, otherwise once the
/// pointer has moved past a small threshold (then the press is cancelled).
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& event) {}
    virtual void OnDrag(const PointerEventData& event) = 0;
    virtual void OnEndDrag(const PointerEventData& event) {}
};

} // namespace quillmere::platform
