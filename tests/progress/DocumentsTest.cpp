/*
 * Follows documents from the saved record into the collection view, the reader and the list of
 * what is still for sale. The manager turns saved positions into pointers to catalogue entries,
 * builds an icon for each owned one and turns the pointers back into positions for saving.
 * AddDocument is the lighter path, which changes the owned list and leaves saving and the view to
 * others.
 */
#include "ProgressFixture.h"

#include "platform/ScriptedRandomSource.h"

namespace quillmere::testing {
namespace {

class DocumentsTest : public ProgressTest {};

TEST_F(DocumentsTest, WithNothingOwnedTheViewIsEmptyAndEverythingIsForSale) {
    Menu menu = MakeMenu();
    DocumentsManager& m = *menu.docs;
    EXPECT_EQ(m.contentsObject->childCount(), 0u);
    ASSERT_EQ(m.dontOwnedDocuments.size(), static_cast<std::size_t>(kDocs));
    for (int i = 0; i < kDocs; ++i) EXPECT_EQ(m.dontOwnedDocuments[i], &docs_[i]);
}

TEST_F(DocumentsTest, OwnedDocumentsGetIconsWithTheirTitleAndPicture) {
    docs_[1].Icon = DocumentIcon::Note;
    // Position 7 lies outside the catalogue of five and is dropped. The other two keep the order
    // of the record, so document 3 gets the first icon and document 1 the second.
    Store().SetString("GameData", R"({"ownedDocs":[3,1,7]})");
    Menu menu = MakeMenu();
    DocumentsManager& m = *menu.docs;
    ASSERT_EQ(m.ownedDocuments, (std::vector<const Document*>{&docs_[3], &docs_[1]}));
    ASSERT_EQ(m.contentsObject->childCount(), 2u);
    DocumentIco* second = m.contentsObject->child(1).GetComponent<DocumentIco>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->doc, &docs_[1]);
    EXPECT_EQ(second->nameText->text, "doc1");
    ASSERT_NE(second->image->sprite.get(), nullptr);
    EXPECT_EQ(second->image->sprite->name, "note") << "Note shows the second picture";
    EXPECT_EQ(m.contentsObject->child(0).GetComponent<DocumentIco>()->image->sprite->name, "folder");

    platform::Random::SetSource(std::make_unique<platform::ScriptedRandomSource>(std::initializer_list<double>{1}));
    m.OwnRandomDoc(); // the second of 0, 2, 4
    Frames(1);
    EXPECT_EQ(m.ownedDocuments.back(), &docs_[2]);
    EXPECT_EQ(m.contentsObject->childCount(), 3u);
    // The owned list is now 3, 1, 2 in order of arrival, but the positions for saving come out
    // ascending.
    EXPECT_EQ(m.DocsToList(), (std::vector<std::int32_t>{1, 2, 3}));
}

TEST_F(DocumentsTest, TheReaderShowsTitleBodyAndFooterLine) {
    Menu menu = MakeMenu();
    DocumentsManager& m = *menu.docs;
    Document& d = docs_[0];
    d.Content = "The salt turned grey.";
    d.titleColor = {0.5f, 0.2f, 0.9f, 1.0f};
    struct Case {
        DocumentFooter type;
        const char* footer;
        const char* line;
    };
    // The footer type picks the word before the colon. The value 9 matches no enumerator and gives
    // an empty word, so the line still shows the footer text, as ": ?".
    for (const Case& c : {Case{DocumentFooter::Date, "1999", "Date: 1999"},
                          Case{DocumentFooter::Status, "Missing", "Status: Missing"},
                          Case{DocumentFooter::Author, "E. Quill", "Author: E. Quill"},
                          Case{static_cast<DocumentFooter>(9), "?", ": ?"}}) {
        d.FooterType = c.type;
        d.Footer = c.footer;
        m.ViewDocument(&d);
        EXPECT_EQ(TextOf(m.documentFooter), c.line);
    }
    EXPECT_EQ(TextOf(m.documentTitle), "doc0");
    EXPECT_EQ(TextOf(m.documentDescription), "The salt turned grey.");
    EXPECT_EQ(m.documentTitle->color, d.titleColor);
    EXPECT_EQ(m.documentDescription->color, d.titleColor);

    // A null document puts the reader back to its prompt: the title turns white and the body and
    // footer are emptied.
    m.ViewDocument(nullptr);
    EXPECT_EQ(TextOf(m.documentTitle), "choose doc");
    EXPECT_EQ(m.documentTitle->color, glm::vec4(1.0f));
    EXPECT_EQ(TextOf(m.documentDescription), "");
    EXPECT_EQ(TextOf(m.documentFooter), "");
    EXPECT_EQ(m.documentDescription->color, d.titleColor) << "the body keeps its last colour";
}

TEST_F(DocumentsTest, AddDocumentAddsOnceWithoutSavingOrRebuilding) {
    Menu menu = MakeMenu();
    // The static call reaches the live manager. Adding the same document twice leaves one entry,
    // and the empty record below shows that a caller who wants it kept has to save.
    DocumentsManager::AddDocument(&docs_[2]);
    DocumentsManager::AddDocument(&docs_[2]);
    EXPECT_EQ(menu.docs->ownedDocuments, std::vector<const Document*>{&docs_[2]});
    EXPECT_EQ(menu.docs->contentsObject->childCount(), 0u);
    EXPECT_EQ(StoredRecord(), "");
}

} // namespace
} // namespace quillmere::testing
