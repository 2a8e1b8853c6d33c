/*
 * Gives bounds-checked access to a row's cell buttons and to the text inside them, so the panel
 * can walk all its columns even if a template configures fewer.
 */
#include "shell/BindingRow.h"

#include "platform/GameObject.h"

namespace quillmere {

void BindingRow::Describe(platform::FieldSet<BindingRow>& f) {
    f.Add("label", &BindingRow::label).Add("cells", &BindingRow::cells).Add("reset", &BindingRow::reset);
}

platform::Button* BindingRow::Cell(int column) const {
    if (column < 0 || column >= static_cast<int>(cells.size())) return nullptr;
    return cells[static_cast<std::size_t>(column)].get();
}

void BindingRow::ShowCell(int column, const std::string& text) const {
    platform::Button* cell = Cell(column);
    if (!cell) return;
    // A cell without a Text below it is left as it is.
    if (platform::Text* shown = cell->gameObject().GetComponentInChildren<platform::Text>()) shown->SetText(text);
}

} // namespace quillmere
