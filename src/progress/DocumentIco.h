#pragma once

#include "content/Document.h"
#include "platform/Component.h"
#include "platform/content/References.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <vector>

namespace quillmere {

/// One document icon of the document view; its button opens the document
/// in the reader.
class DocumentIco final : public platform::Component {
public:
    const Document* doc = nullptr;
    platform::ComponentRef<platform::Text> nameText;
    platform::ComponentRef<platform::Image> image;
    /// Pictures indexed by DocumentIcon (Folder, Note).
    std::vector<platform::AssetRef<platform::Sprite>> sprites;

    /// Remembers the document, shows its title and the picture of its Icon.
    void UpdateDoc(const Document* p);
    void SetViewDoc();
    /// The click (sound 0).
    void Sound();

    static void Describe(platform::FieldSet<DocumentIco>& f);
};

} // namespace quillmere
