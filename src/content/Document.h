#pragma once

#include "content/DocumentFooter.h"
#include "content/DocumentIcon.h"
#include "platform/content/Fields.h"

#include <glm/glm.hpp>

#include <string>

namespace quillmere {

/// A lore text collected from the shop (data/records/documents/).
struct Document final {
    /// Title, also the icon's caption.
    std::string Title;
    /// Colour of the title and body in the reader (RGBA, 0 to 1).
    glm::vec4 titleColor{1.0f, 1.0f, 1.0f, 1.0f};
    /// Body text.
    std::string Content;
    /// Footer value, preceded by the label FooterType names.
    std::string Footer;
    DocumentFooter FooterType = DocumentFooter::Date;
    DocumentIcon Icon = DocumentIcon::Folder;

    static void Describe(platform::FieldSet<Document>& f);
};

} // namespace quillmere
