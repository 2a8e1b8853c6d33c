#pragma once

namespace quillmere::platform {
class ContentLibrary;
}

namespace quillmere {

/// Registers every component type and content record kind of the engine and
/// the game, and the content rules that --check runs. Called once at start-up.
void RegisterEverything(platform::ContentLibrary& library);

} // namespace quillmere
