#pragma once

namespace quillmere {

/// Registers the components and menu calls of the bindings panel and the
/// controls screen.
void RegisterBindingComponents();

} // namespace quillmere
