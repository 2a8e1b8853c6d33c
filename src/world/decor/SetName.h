#pragma once

#include "platform/Component.h"
#include "platform/content/Fields.h"

#include <string>

namespace quillmere {

/// When the scene starts, names the object (or, with isTextComponent, sets
/// the text label on it) to `newName`.
class SetName final : public platform::Component {
public:
    std::string newName;
    bool isTextComponent = false;

    static void Describe(platform::FieldSet<SetName>& f);

protected:
    void Start() override;
};

} // namespace quillmere
