#pragma once

namespace quillmere {

/// Registers the house's component types (Map, Room, Door, TutorialDoor,
/// Cutscener) with the platform's ComponentRegistry, so that scenes and
/// templates can name them.
void RegisterHouseComponents();

} // namespace quillmere
