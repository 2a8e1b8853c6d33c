#pragma once

#include "platform/ui/PointerEventData.h"

namespace quillmere::platform {

/// Implemented by components that react to the pointer. Enter and exit go to
/// every handler on the object under the pointer and on its parents; down,
/// up and click go to the nearest handler up from that object. A click is a
/// press and a release over the same handler without a drag taken over by
/// another object. Events arrive only while the component is active and enabled.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& event) {}
    virtual void OnPointerExit(const PointerEventData& event) {}
    virtual void OnPointerDown(const PointerEventData& event) {}
    virtual void OnPointerUp(const PointerEventData& event) {}
    virtual void OnPointerClick(const PointerEventData& event) {}
};

} // namespace quillmere::platform
