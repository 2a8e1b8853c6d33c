#pragma once

#include "platform/Component.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/ui/Text.h"

#include <cstdint>

namespace quillmere {

/// One digit wheel of the code lock panel. Its button calls Next.
class LockInput final : public platform::Component {
public:
    /// Shows the digit.
    platform::ComponentRef<platform::Text> numberText;
    /// The digit shown (0-9); the configured value is the start digit.
    std::int32_t current = 0;

    static void Describe(platform::FieldSet<LockInput>& f);

    /// Advances the wheel by one (9 wraps to 0), shows it, and checks the
    /// lock at once, so the chest opens the moment the last digit is right.
    void Next();

protected:
    /// Shows the start digit.
    void Start() override;

private:
    void Show();
};

} // namespace quillmere
