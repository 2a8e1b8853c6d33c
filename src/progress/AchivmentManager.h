#pragma once

#include "content/Achivment.h"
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

/// The achievements: grants them once by index name, saves at once, and
/// shows the granted ones in the menu's achievement view with a reader and a
/// count.
///
/// Index names the game grants: "labrat" (everything bought), "pope" (the
/// Pope at 21:37), "hate" (the Host defeated), "truestory" (a one-run mode
/// won), "hell" (the same in hard mode), "waitroom" (the tutorial door after
/// the portal escape).
///
/// Travels from one menu visit to the next: a newcomer in the menu scene
/// replaces the surviving instance, a newcomer elsewhere destroys itself. So
/// grants made during a run reach the instance that saves them.
class AchivmentManager final : public platform::Component {
public:
    static AchivmentManager* Instance();
    /// Travels from one menu visit to the next.
    using Single = platform::SingleInstance<AchivmentManager, kMenuVisitLifetime>;

    /// Every achievement (configured); a position here is the achievement's
    /// identity in the save record.
    std::vector<platform::RecordRef<Achivment>> achivmentList;
    /// Granted achievements, in grant order (ascending list order after a load).
    std::vector<const Achivment*> owned;
    /// The achievements not granted, in list order; rebuilt by UpdateList.
    std::vector<const Achivment*> dontOwned;

    // The view (configured; contener is missing on an instance without one).
    platform::ObjectRef contener;
    platform::TemplateRef achivIcon;
    platform::ComponentRef<platform::Text> title;
    platform::ComponentRef<platform::Text> desc;
    /// Optional: granted out of all.
    platform::ComponentRef<platform::Text> count;

    /// Grants the not yet granted achievement with this IndexName (exact,
    /// case-sensitive), rebuilds the view, saves and flushes the store (a
    /// grant is kept even if the game dies next). An unknown or already
    /// granted name changes nothing and saves nothing.
    void GrantAchivment(const std::string& name);
    void UpdateList();
    /// Rebuilds the icons and the counter; does nothing without a view.
    void UpdateUI();
    /// Shows an achievement in the reader; null shows the empty reader.
    void ViewAchiv(const Achivment* achiv);
    /// Positions in achivmentList of the granted achievements, ascending.
    std::vector<std::int32_t> AchivsToList() const;

    static void Describe(platform::FieldSet<AchivmentManager>& f);

protected:
    void Awake() override;
    /// Loads the granted achievements from the save record and builds the view.
    void Start() override;

private:
    /// The achievements at the given positions, in order; positions outside
    /// achivmentList and repeats are skipped.
    std::vector<const Achivment*> ListToAchivs(const std::vector<std::int32_t>& positions) const;
};

} // namespace quillmere
