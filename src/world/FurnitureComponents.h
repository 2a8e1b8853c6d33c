#pragma once

namespace quillmere {

/// Registers the furniture, chest, run-value, code-lock and decorative
/// component types with the content loader, and the operations their panels
/// bind to buttons (LockInput.Next, Lock.SetPanel, SpriteCheckbox.Change, ...).
void RegisterFurnitureComponents();

} // namespace quillmere
