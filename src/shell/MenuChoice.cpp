/*
 * Ties a list button to one record: Start puts its name on the label and Choose hands its pointer
 * to the live MainMenu. Both test level first, so a button with both fields set acts as a level.
 */
#include "shell/MenuChoice.h"

#include "platform/GameObject.h"
#include "platform/ui/Text.h"
#include "shell/MainMenu.h"

namespace quillmere {

void MenuChoice::Describe(platform::FieldSet<MenuChoice>& f) {
    f.Add("level", &MenuChoice::level).Add("mode", &MenuChoice::mode);
}

void MenuChoice::Start() {
    auto* label = gameObject().GetComponentInChildren<platform::Text>(true);
    if (!label) return;
    if (level) label->SetText(level->Name);
    else if (mode) label->SetText(mode->Name);
}

void MenuChoice::Choose() {
    MainMenu* menu = MainMenu::Instance();
    if (!menu) return;
    if (level) menu->ChangeCurrentSelectedLvl(level.get());
    else if (mode) menu->ChangeLvlMode(mode.get());
}

} // namespace quillmere
