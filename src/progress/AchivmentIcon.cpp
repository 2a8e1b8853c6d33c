/*
 * Binds one achievement to an icon and, on request, passes it to the live AchivmentManager for
 * display.
 */
#include "progress/AchivmentIcon.h"

#include "platform/Log.h"
#include "progress/AchivmentManager.h"
#include "progress/ProgressUi.h"

namespace quillmere {

void AchivmentIcon::Describe(platform::FieldSet<AchivmentIcon>& f) {
    f.Add("nameText", &AchivmentIcon::nameText).Add("image", &AchivmentIcon::image);
}

void AchivmentIcon::UpdateAchiv(const Achivment* p) {
    achiv = p;
    // The stored pointer is already null here, so SetViewAchiv opens the empty reader, while the
    // icon keeps its previous name and picture.
    if (p == nullptr) return;
    ProgressUi::SetText(nameText, p->Name);
    ProgressUi::ShowSprite(image, p->Icon.asset);
}

void AchivmentIcon::SetViewAchiv() {
    if (AchivmentManager* manager = AchivmentManager::Instance()) manager->ViewAchiv(achiv);
    else platform::Log::Error("AchivmentIcon: no AchivmentManager");
}

void AchivmentIcon::Sound() { ProgressUi::PlaySound(0); }

} // namespace quillmere
