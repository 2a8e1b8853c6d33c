/*
 * Ties the achievement's content field names to its members, so each string is a key content
 * relies on.
 */
#include "content/Achivment.h"

namespace quillmere {

void Achivment::Describe(platform::FieldSet<Achivment>& f) {
    f.Add("Name", &Achivment::Name).Add("IndexName", &Achivment::IndexName);
    f.Add("Description", &Achivment::Description).Add("Icon", &Achivment::Icon);
}

} // namespace quillmere
