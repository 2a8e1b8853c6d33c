#pragma once

namespace quillmere {

/// Registers the player's component types (Player, Flashlight, UiUpdater)
/// with the platform's ComponentRegistry, so that templates and scenes can
/// name them.
void RegisterPlayerComponents();

} // namespace quillmere
