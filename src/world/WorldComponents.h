#pragma once

namespace quillmere {

/// Registers the run world's component types with the platform's
/// ComponentRegistry, so that scenes and templates can name them.
void RegisterWorldComponents();

} // namespace quillmere
