/*
 * Binds a perk record's keys to Perk; each stats entry has its own Describe.
 */
#include "content/Perk.h"

namespace quillmere {

void Perk::Describe(platform::FieldSet<Perk>& f) {
    f.Add("Name", &Perk::Name).Add("Description", &Perk::Description).Add("icon", &Perk::icon);
    f.Add("stats", &Perk::stats);
}

} // namespace quillmere
