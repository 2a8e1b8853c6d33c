#pragma once

#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "platform/content/DescribedCodec.h"
#include "progress/GameData.h"

namespace quillmere {

/// Holds the save record that was last loaded or saved, for the whole life
/// of the application. The managers of the shop, perks, documents and
/// achievements read their saved state here when a scene starts.
///
/// The first instance created after launch wins and survives scene changes
/// (the menu scene does not replace it). A later one stays an inert stand-in
/// in its own scene, so that the buttons bound to it there (the progress
/// reset) reach the live instance.
class DataManager final : public platform::Component {
public:
    /// The live instance, or null when there is none.
    static DataManager* Instance();
    /// The whole application; a later copy stays as a stand-in (see above).
    using Single = platform::SingleInstance<DataManager, platform::InstanceLifetime::WholeApplication(
                                                             platform::InstanceLifetime::Refused::StaysInItsScene)>;

    /// The record in force. Configured too: the first scene's instance may
    /// carry a record of its own, which stays while nothing is stored.
    GameData gameData;

    /// Takes the stored record when there is one; otherwise (nothing stored,
    /// or text that does not decode) keeps gameData as it is.
    void Refresh();
    /// Wipes every stored key and the data file, then quits the game. Bound
    /// to a menu button; on a stand-in it acts on the live instance.
    void ResetData();

    static void Describe(platform::FieldSet<DataManager>& f);

protected:
    /// Claims the instance unless one lives; the live one survives scene
    /// changes and loads the stored record.
    void Awake() override;
};

} // namespace quillmere
