#pragma once

namespace quillmere {

/// Registers the meta-progression components (save data, shop, perks,
/// documents, achievements) and the calls their buttons can make, so that
/// scenes and templates can name them.
void RegisterProgressComponents();

} // namespace quillmere
