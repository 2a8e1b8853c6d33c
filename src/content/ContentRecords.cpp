/*
 * Ties each record struct to the folder its records come from.
 */
#include "content/ContentRecords.h"

#include "content/Achivment.h"
#include "content/Document.h"
#include "content/Furniture.h"
#include "content/Item.h"
#include "content/Level.h"
#include "content/Mode.h"
#include "content/Perk.h"
#include "platform/content/ContentLibrary.h"

namespace quillmere {

// The template argument picks the struct and the string picks the folder, so the two may differ:
// Achivment records belong to data/records/achievements/.
void RegisterContentRecords(platform::ContentLibrary& library) {
    library.RegisterRecordKind<Level>("levels");
    library.RegisterRecordKind<Mode>("modes");
    library.RegisterRecordKind<Item>("items");
    library.RegisterRecordKind<Furniture>("furniture");
    library.RegisterRecordKind<Perk>("perks");
    library.RegisterRecordKind<Document>("documents");
    library.RegisterRecordKind<Achivment>("achievements");
}

} // namespace quillmere
