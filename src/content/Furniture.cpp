/*
 * Binds each content key of a furniture record to the Furniture field that holds its value. The
 * keys are plain strings, so renaming a field leaves the record format alone, while changing a key
 * does not.
 */
#include "content/Furniture.h"

namespace quillmere {

void Furniture::Describe(platform::FieldSet<Furniture>& f) {
    f.Add("indexName", &Furniture::indexName).Add("sprite", &Furniture::sprite);
    f.Add("interactable", &Furniture::interactable).Add("randomFacing", &Furniture::randomFacing);
    f.Add("interactIndex", &Furniture::interactIndex).Add("loot", &Furniture::loot);
    f.Add("lootChances", &Furniture::lootChances).Add("hasCollider", &Furniture::hasCollider);
    f.Add("hasShadow", &Furniture::hasShadow).Add("size", &Furniture::size).Add("offset", &Furniture::offset);
}

} // namespace quillmere
