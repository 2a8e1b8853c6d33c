/*
 * Ties the keys of an item record to Item's fields, each key spelled like its member.
 */
#include "content/Item.h"

namespace quillmere {

void Item::Describe(platform::FieldSet<Item>& f) {
    f.Add("IndexName", &Item::IndexName).Add("Description", &Item::Description).Add("Sprite", &Item::Sprite);
    f.Add("ActionIndex", &Item::ActionIndex).Add("Sound", &Item::Sound);
}

} // namespace quillmere
