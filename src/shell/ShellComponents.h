#pragma once

namespace quillmere {

/// Registers the shell components (settings and scene changes, menus and
/// panels, audio, camera and screen effects, intro) and the calls their
/// buttons, sliders and toggles can make, so that scenes and templates can
/// name them.
void RegisterShellComponents();

} // namespace quillmere
