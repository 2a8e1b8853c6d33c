/*
 * Walks the active children in order, placing each at a running cursor along the row and at the
 * padding across it, then can set the row's own length from where the cursor ended. The main and
 * cross indices pick x or y, so one loop serves both directions.
 */
#include "platform/ui/RowLayout.h"

#include "platform/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <vector>

namespace quillmere::platform {

void RowLayout::Describe(FieldSet<RowLayout>& f) {
    f.Add("vertical", &RowLayout::vertical).Add("spacing", &RowLayout::spacing).Add("padding", &RowLayout::padding);
    f.Add("stretchCross", &RowLayout::stretchCross).Add("fitContent", &RowLayout::fitContent);
    f.Add("fitText", &RowLayout::fitText).Add("minLength", &RowLayout::minLength);
}

void RowLayout::ApplyLayout() {
    UiRect* own = gameObject().GetComponent<UiRect>();
    const glm::vec2 ownSize = own ? own->size() : glm::vec2(0.0f);
    const int main = vertical ? 1 : 0;
    const int cross = 1 - main;
    float cursor = padding;
    int placed = 0;
    for (const auto& child : gameObject().children()) {
        if (!child->activeSelf() || child->destroyed()) continue;
        UiRect* r = child->GetComponent<UiRect>();
        if (!r) continue;
        glm::vec2 size = r->size();
        if (stretchCross) size[cross] = ownSize[cross] - 2.0f * padding;
        if (fitText && vertical) {
            if (const Text* text = child->GetComponent<Text>(); text && text->wrap) {
                // Wrapped across the room it was last given beside its rectangle, as it draws.
                const glm::vec4& room = text->room();
                size.y = std::max(minLength, text->MeasureWhole(size.x + room.x + room.z).y);
            }
        }
        glm::vec2 at(0.0f);
        at[main] = cursor;
        at[cross] = padding;
        r->SetPlacement(at, size);
        cursor += size[main] + spacing;
        ++placed;
    }
    if (fitContent && own) {
        // The spacing added after the last child is taken off again: children of 30 and 50 with
        // spacing 10 and padding 5 leave the cursor at 105, so the length is 100.
        const float length = (placed > 0 ? cursor - spacing : padding) + padding;
        // The part of the size that sizeDelta does not supply; sizeDelta then has to make up only
        // the rest.
        const float span = ownSize[main] - own->sizeDelta[main];
        own->sizeDelta[main] = length - span;
    }
}

} // namespace quillmere::platform
