/*
 * Puts the active children into equal cells and can fit the element's height to them. ApplyLayout
 * collects the child rectangles, places each through CellPosition, which wraps rows by columns(),
 * then works out the height. The column count never depends on the height, so setting it last
 * leaves the placed cells valid.
 */
#include "platform/ui/GridLayout.h"

#include "platform/GameObject.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace quillmere::platform {

void GridLayout::Describe(FieldSet<GridLayout>& f) {
    f.Add("constraintCount", &GridLayout::constraintCount).Add("cellSize", &GridLayout::cellSize);
    f.Add("spacing", &GridLayout::spacing).Add("padding", &GridLayout::padding).Add("fitHeight", &GridLayout::fitHeight);
}

int GridLayout::columns() const {
    if (constraintCount > 0) return constraintCount;
    const UiRect* own = gameObject().GetComponent<UiRect>();
    const float width = own ? own->size().x - 2.0f * padding : cellSize.x;
    const float pitch = cellSize.x + spacing.x;
    if (pitch <= 0.0f) return 1;
    // The last column needs no gap after it, so one spacing is added before dividing: 340 wide
    // with padding 10, cells of 100 and spacing 10 gives 330 / 110 = 3.
    return std::max(1, static_cast<int>(std::floor((width + spacing.x) / pitch)));
}

glm::vec2 GridLayout::CellPosition(int index) const {
    const int cols = columns();
    const int col = index % cols;
    const int row = index / cols;
    return {padding + static_cast<float>(col) * (cellSize.x + spacing.x),
            padding + static_cast<float>(row) * (cellSize.y + spacing.y)};
}

void GridLayout::ApplyLayout() {
    std::vector<UiRect*> cells;
    for (const auto& child : gameObject().children()) {
        // Skipped children take no cell, so later ones close up.
        if (!child->activeSelf() || child->destroyed()) continue;
        if (UiRect* r = child->GetComponent<UiRect>()) cells.push_back(r);
    }
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i]->SetPlacement(CellPosition(static_cast<int>(i)), cellSize);
    if (fitHeight) {
        if (UiRect* own = gameObject().GetComponent<UiRect>()) {
            // Rounds up: 7 cells in 3 columns give 9 / 3 = 3 rows; no cells give 0.
            const int rows = (static_cast<int>(cells.size()) + columns() - 1) / columns();
            const float height = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0.0f;
            // Only the height changes: keep the anchors' span out of it.
            const float span = own->size().y - own->sizeDelta.y;
            own->sizeDelta.y = height + 2.0f * padding - span;
        }
    }
}

} // namespace quillmere::platform
