/*
 * Names the document's six content fields; titleColor alone is registered with a small first
 * letter.
 */
#include "content/Document.h"

namespace quillmere {

void Document::Describe(platform::FieldSet<Document>& f) {
    f.Add("Title", &Document::Title).Add("titleColor", &Document::titleColor).Add("Content", &Document::Content);
    f.Add("Footer", &Document::Footer).Add("FooterType", &Document::FooterType).Add("Icon", &Document::Icon);
}

} // namespace quillmere
