#pragma once

// The input tests run on the game's own action set: the document the
// player's InputMaster holds (six actions, seventeen bindings, two schemes).
#include "player/InputMaster.h"

#include <string>

namespace quillmere::fixtures {

inline const std::string kInputMasterJson{quillmere::InputMaster::Json()};

} // namespace quillmere::fixtures
