#pragma once

#include "content/Document.h"
#include "content/DocumentFooter.h"
#include "content/SceneIndex.h"
#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/References.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quillmere {

/// The document collection (owned and not owned), the menu's document view
/// and the reader (title, body, footer line).
///
/// Travels from one menu visit to the next: a newcomer in the menu scene
/// replaces the surviving instance, a newcomer elsewhere destroys itself.
class DocumentsManager final : public platform::Component {
public:
    static DocumentsManager* Instance();
    /// Travels from one menu visit to the next.
    using Single = platform::SingleInstance<DocumentsManager, kMenuVisitLifetime>;

    /// Every document (configured); a position here is the document's
    /// identity in the save record.
    std::vector<platform::RecordRef<Document>> documentsList;
    /// Owned documents in acquisition order (ascending list order after a load).
    std::vector<const Document*> ownedDocuments;
    /// The documents of documentsList not owned, in list order; rebuilt by UpdateDocIcons.
    std::vector<const Document*> dontOwnedDocuments;

    // The reader and the view (configured).
    platform::ComponentRef<platform::Text> documentTitle;
    platform::ComponentRef<platform::Text> documentDescription;
    platform::ComponentRef<platform::Text> documentFooter;
    platform::TemplateRef documentIconPrefab;
    /// Parent of the icons; missing on an instance without a document view.
    platform::ObjectRef contentsObject;

    /// Rebuilds dontOwnedDocuments and, with a view, one icon per owned document.
    void UpdateDocIcons();
    /// Shows a document in the reader; null shows the empty reader.
    void ViewDocument(const Document* document);
    /// Makes one uniformly drawn not-owned document owned and rebuilds the view.
    void OwnRandomDoc();
    /// Adds a document to the live instance's owned list unless it is there;
    /// neither rebuilds the view nor saves.
    static void AddDocument(const Document* doc);
    /// Positions in documentsList of the owned documents, ascending.
    std::vector<std::int32_t> DocsToList() const;
    /// The reader's footer line: the label, ": ", then the value.
    static std::string FooterLine(const Document& document);

    static void Describe(platform::FieldSet<DocumentsManager>& f);

protected:
    void Awake() override;
    /// Loads the owned documents from the save record and builds the view.
    void Start() override;

private:
    /// The documents at the given positions, in order; positions outside
    /// documentsList and repeats are skipped.
    std::vector<const Document*> ListToDocs(const std::vector<std::int32_t>& positions) const;
    /// "Date", "Status" or "Author"; empty for any other value.
    static std::string GetFooter(DocumentFooter footer);
};

} // namespace quillmere
