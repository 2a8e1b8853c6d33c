/*
 * Shows one document as an icon and passes it to the DocumentsManager when the icon is opened.
 * UpdateDoc has to run first, otherwise the reader is opened with null and shows its empty state.
 */
#include "progress/DocumentIco.h"

#include "platform/Log.h"
#include "progress/DocumentsManager.h"
#include "progress/ProgressUi.h"

namespace quillmere {

void DocumentIco::Describe(platform::FieldSet<DocumentIco>& f) {
    f.Add("nameText", &DocumentIco::nameText).Add("image", &DocumentIco::image).Add("sprites", &DocumentIco::sprites);
}

void DocumentIco::UpdateDoc(const Document* p) {
    doc = p;
    if (p == nullptr) return;
    ProgressUi::SetText(nameText, p->Title);
    // The enum value is the index into sprites; one past the end is logged and the picture stays
    // as it was.
    const auto picture = static_cast<std::size_t>(p->Icon);
    if (picture < sprites.size()) ProgressUi::ShowSprite(image, sprites[picture].asset);
    else platform::Log::Error("Document \"" + p->Title + "\" names icon picture " + std::to_string(picture) +
                              ", which its icon does not have");
}

void DocumentIco::SetViewDoc() {
    if (DocumentsManager* manager = DocumentsManager::Instance()) manager->ViewDocument(doc);
    else platform::Log::Error("DocumentIco: no DocumentsManager");
}

void DocumentIco::Sound() { ProgressUi::PlaySound(0); }

} // namespace quillmere
