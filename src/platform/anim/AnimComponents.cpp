/*
 * Ties the animation code to content loading: one function registers the component types by name,
 * the other declares the controller records and a validator that gathers their problems.
 */
#include "platform/anim/AnimComponents.h"

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/VideoPlayer.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLibrary.h"

namespace quillmere::platform {

void RegisterAnimComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<Animator>("Animator");
    registry.Register<VideoPlayer>("VideoPlayer");
}

void RegisterAnimContent(ContentLibrary& library) {
    library.RegisterRecordKind<AnimatorController>("animators");
    library.AddValidator([](ContentLibrary& content, std::vector<std::string>& problems) {
        for (const AnimatorController* controller : content.Records<AnimatorController>()) {
            // Each problem is led by its record's file, so id "door" gives
            // "records/animators/door.json: " before the text.
            const std::string file = "records/animators/" + content.IdOf(controller) + ".json: ";
            for (const std::string& problem : controller->Problems()) problems.push_back(file + problem);
        }
    });
}

} // namespace quillmere::platform
