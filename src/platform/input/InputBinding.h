#pragma once

#include <string>

namespace quillmere::platform {

/// One binding as the action set describes it. Composite heads ("2DVector")
/// are followed by their parts; `groups` names the control schemes the binding
/// belongs to (";"-separated), which only label it.
struct InputBinding final {
    std::string name;
    std::string id;
    std::string path;
    std::string interactions;
    std::string processors;
    std::string groups;
    std::string action;
    bool isComposite = false;
    bool isPartOfComposite = false;
};

} // namespace quillmere::platform
