#pragma once

#include "platform/Component.h"
#include "platform/content/Fields.h"

namespace quillmere {

class Player;

/// The salt circle placed by the salt item: while the player stands in its
/// trigger area they are protected (no insanity, spared by entities).
/// Overlapping circles are not counted: leaving any one of them clears the
/// protection.
///
/// Hooks: Start takes the live player; OnTriggerEnter2D / OnTriggerExit2D
/// react to colliders tagged "Player".
class SaltCircle final : public platform::Component {
public:
    Player* player = nullptr; ///< taken on the first frame

    static void Describe(platform::FieldSet<SaltCircle>& f);

protected:
    void Start() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnTriggerExit2D(platform::Collider2D& other) override;
};

} // namespace quillmere
