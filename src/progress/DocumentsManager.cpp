/*
 * Keeps the owned documents and derives the rest from the configured list, then draws the icons
 * and fills the reader. Start turns the saved positions into document pointers, and DocsToList
 * turns them back for the next save. UpdateDocIcons is the one place that recomputes the not-owned
 * list, which both the random draw and the shop rely on.
 */
#include "progress/DocumentsManager.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "progress/DataManager.h"
#include "progress/DocumentIco.h"
#include "progress/OwnedList.h"
#include "progress/ProgressUi.h"

namespace quillmere {

DocumentsManager* DocumentsManager::Instance() { return Single::Get(); }

void DocumentsManager::Describe(platform::FieldSet<DocumentsManager>& f) {
    f.Add("documentsList", &DocumentsManager::documentsList);
    f.Add("documentTitle", &DocumentsManager::documentTitle);
    f.Add("documentDescription", &DocumentsManager::documentDescription);
    f.Add("documentFooter", &DocumentsManager::documentFooter);
    f.Add("documentIconPrefab", &DocumentsManager::documentIconPrefab);
    f.Add("contentsObject", &DocumentsManager::contentsObject);
}

void DocumentsManager::Awake() { Single::Claim(*this); }

void DocumentsManager::Start() {
    // An instance that did not win the claim must not load or draw anything.
    if (Instance() != this) return;
    if (DataManager* data = DataManager::Instance()) ownedDocuments = ListToDocs(data->gameData.ownedDocs);
    else platform::Log::Error("DocumentsManager found no DataManager; no documents are owned");
    UpdateDocIcons();
}

void DocumentsManager::UpdateDocIcons() {
    // Done before the view is checked, because the shop needs this list even when there are no
    // icons to draw.
    dontOwnedDocuments = OwnedList::NotOwned(documentsList, ownedDocuments);
    if (!contentsObject) return;
    platform::Engine& engine = platform::Engine::Current();
    // The old icons go first, since the loop below makes a new one for each owned document and
    // would otherwise show duplicates.
    for (const auto& child : contentsObject->children()) engine.Destroy(*child);
    const platform::Prototype* prototype = documentIconPrefab.get();
    if (prototype == nullptr) {
        if (!ownedDocuments.empty()) platform::Log::Error("DocumentsManager has no icon template");
        return;
    }
    for (const Document* document : ownedDocuments) {
        platform::GameObject& icon = engine.Instantiate(*prototype, contentsObject.get());
        if (DocumentIco* view = icon.GetComponent<DocumentIco>()) view->UpdateDoc(document);
    }
}

void DocumentsManager::ViewDocument(const Document* document) {
    if (document == nullptr) {
        // White is set explicitly because the title may still carry the colour of the document
        // shown before.
        ProgressUi::SetText(documentTitle, "choose doc", glm::vec4(1.0f));
        ProgressUi::SetText(documentDescription, "");
        ProgressUi::SetText(documentFooter, "");
        return;
    }
    ProgressUi::SetText(documentTitle, document->Title, document->titleColor);
    ProgressUi::SetText(documentDescription, document->Content, document->titleColor);
    ProgressUi::SetText(documentFooter, FooterLine(*document));
}

std::string DocumentsManager::FooterLine(const Document& document) {
    // A Date footer with the value "May 3" gives "Date: May 3".
    return GetFooter(document.FooterType) + ": " + document.Footer;
}

std::string DocumentsManager::GetFooter(DocumentFooter footer) {
    switch (footer) {
    case DocumentFooter::Date: return "Date";
    case DocumentFooter::Status: return "Status";
    case DocumentFooter::Author: return "Author";
    }
    return "";
}

void DocumentsManager::OwnRandomDoc() {
    if (dontOwnedDocuments.empty()) return;
    // The result is used directly as an index, so Range must leave out its upper bound: with 3
    // documents left, the valid draws are 0, 1 and 2.
    const int i = platform::Random::Range(0, static_cast<int>(dontOwnedDocuments.size()));
    ownedDocuments.push_back(dontOwnedDocuments[static_cast<std::size_t>(i)]);
    // Recomputes the not-owned list as well, so the document just drawn cannot be drawn again.
    UpdateDocIcons();
}

void DocumentsManager::AddDocument(const Document* doc) {
    DocumentsManager* live = Instance();
    if (live == nullptr || doc == nullptr) return;
    if (!OwnedList::Contains(live->ownedDocuments, doc)) live->ownedDocuments.push_back(doc);
}

std::vector<std::int32_t> DocumentsManager::DocsToList() const {
    // Positions refer to the configured order, so reordering documentsList changes which documents
    // an existing save stands for.
    return OwnedList::ToPositions(documentsList, ownedDocuments);
}

std::vector<const Document*> DocumentsManager::ListToDocs(const std::vector<std::int32_t>& positions) const {
    return OwnedList::FromPositions(documentsList, positions, "document");
}

} // namespace quillmere
