#pragma once

#include "platform/Component.h"
#include "platform/content/Fields.h"
#include "platform/ui/ILayoutGroup.h"

namespace quillmere::platform {

/// Places the active children (with a UiRect) one after another, left to
/// right or top to bottom, spacing canvas pixels apart inside a padding.
/// Each child keeps its own size along the row; with stretchCross it fills
/// the row's breadth. With fitContent the row's own length follows its children.
///
/// With fitText, in a vertical row, a child that holds a wrapping Text is as
/// tall as its text takes at the whole interface size (see
/// Text::MeasureWhole), wrapped across the child's width and the room beside
/// it the text was given (see InterfaceFit), and never shorter than
/// minLength: a line that
/// grows past its canvas and no longer fits across wraps, and pushes the
/// lines after it down, instead of drawing below the size asked for.
class RowLayout final : public Component, public ILayoutGroup {
public:
    bool vertical = false;
    float spacing = 0.0f;
    float padding = 0.0f;
    bool stretchCross = false;
    bool fitContent = false;
    bool fitText = false;
    float minLength = 0.0f;

    static void Describe(FieldSet<RowLayout>& f);

    void ApplyLayout() override;
};

} // namespace quillmere::platform
