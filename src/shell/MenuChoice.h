#pragma once

#include "content/Level.h"
#include "content/Mode.h"
#include "platform/Component.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"

namespace quillmere {

/// A button of the menu's level list or mode list: shows the record's name
/// on its label and, when chosen, makes it the menu's choice.
class MenuChoice final : public platform::Component {
public:
    /// The level this button offers (or set mode instead).
    platform::RecordRef<Level> level;
    platform::RecordRef<Mode> mode;

    static void Describe(platform::FieldSet<MenuChoice>& f);

    /// Makes the level or mode the menu's current choice.
    void Choose();

protected:
    /// Writes the record's name into the first text below the button.
    void Start() override;
};

} // namespace quillmere
