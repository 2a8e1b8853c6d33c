#pragma once

namespace quillmere::platform {

/// A component that places the UiRects of its object's active children.
/// The canvas runs every active layout top-down before it hit-tests or draws.
class ILayoutGroup {
public:
    virtual ~ILayoutGroup() = default;
    virtual void ApplyLayout() = 0;
};

} // namespace quillmere::platform
