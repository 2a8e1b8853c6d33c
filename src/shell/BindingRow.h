#pragma once

#include "platform/Component.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <vector>

namespace quillmere {

/// One row of the bindings panel: the action's name, up to three cells (the
/// first and second key or mouse button, the gamepad's control) and a reset
/// button. The panel fills it in and wires its buttons.
class BindingRow final : public platform::Component {
public:
    static constexpr int kCells = 3;

    platform::ComponentRef<platform::Text> label;
    /// Buttons of the cells, in column order (a Text child shows the control).
    std::vector<platform::ComponentRef<platform::Button>> cells;
    platform::ComponentRef<platform::Button> reset;

    static void Describe(platform::FieldSet<BindingRow>& f);

    /// The cell's button, or null (outside the row or not configured).
    platform::Button* Cell(int column) const;
    /// Shows the control's name in the cell.
    void ShowCell(int column, const std::string& text) const;
};

} // namespace quillmere
