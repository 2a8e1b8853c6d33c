#pragma once

#include "content/Achivment.h"
#include "platform/Component.h"
#include "platform/content/References.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace quillmere {

/// One icon of the achievement view; its button opens the achievement in
/// the reader.
class AchivmentIcon final : public platform::Component {
public:
    const Achivment* achiv = nullptr;
    platform::ComponentRef<platform::Text> nameText;
    platform::ComponentRef<platform::Image> image;

    /// Remembers the achievement, shows its Name and its Icon picture.
    void UpdateAchiv(const Achivment* p);
    void SetViewAchiv();
    /// The click (sound 0).
    void Sound();

    static void Describe(platform::FieldSet<AchivmentIcon>& f);
};

} // namespace quillmere
