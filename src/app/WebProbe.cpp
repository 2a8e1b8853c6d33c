// What the browser tests (scripts/web-test) read of a running game: the
// scene, the player and the save record, as one JSON text. Only in the
// browser build, where the page can call into the game between frames.
#ifdef __EMSCRIPTEN__
#include "platform/Engine.h"
#include "platform/PrefsStore.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "player/Player.h"
#include "progress/Data.h"
#include "shell/Settings.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <string>

extern "C" EMSCRIPTEN_KEEPALIVE const char* quillmere_probe() {
    using namespace quillmere;
    static std::string text;
    nlohmann::json state;
    if (platform::Engine::HasCurrent()) {
        platform::Engine& engine = platform::Engine::Current();
        state["scene"] = engine.activeScene().name();
        state["frame"] = engine.frameCount();
        state["time"] = platform::Time::time();
    }
    if (Player* player = Player::Instance()) {
        const glm::vec3 at = player->transform().position();
        state["player"] = {at.x, at.y};
        state["mirrorActive"] = player->mirrorActive;
    }
    state["paused"] = Settings::Pause;
    state["gameData"] = platform::PrefsStore::Instance().GetString(Data::kGameDataKey);
    text = state.dump();
    return text.c_str();
}
#endif
