#pragma once

#include "platform/Component.h"
#include "platform/content/Fields.h"
#include "platform/ui/ILayoutGroup.h"

#include <glm/vec2.hpp>

namespace quillmere::platform {

/// Places the active children (with a UiRect) in a grid of equal cells,
/// row by row from the top-left: constraintCount columns (0: as many as fit
/// the width), cellSize and spacing in canvas pixels, padding on every side.
/// With fitHeight the grid's own height follows its rows (scroll contents).
class GridLayout final : public Component, public ILayoutGroup {
public:
    int constraintCount = 0;
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f, 0.0f};
    float padding = 0.0f;
    bool fitHeight = false;

    static void Describe(FieldSet<GridLayout>& f);

    /// Number of columns for the current width.
    int columns() const;
    /// Top-left of cell index relative to the grid's top-left, canvas pixels.
    glm::vec2 CellPosition(int index) const;
    void ApplyLayout() override;
};

} // namespace quillmere::platform
