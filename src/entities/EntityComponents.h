#pragma once

namespace quillmere {

/// Registers the director, every monster component and the director's UI
/// calls (the Persecutor's on-screen hands) by their type names.
void RegisterEntityComponents();

} // namespace quillmere
