#pragma once

namespace quillmere::platform {
class ContentLibrary;
}

namespace quillmere {

/// Declares the game's record kinds and their folders under data/records/:
/// levels, modes, furniture, items, perks, documents, achievements.
/// Call before ContentLibrary::LoadRecords.
void RegisterContentRecords(platform::ContentLibrary& library);

} // namespace quillmere
