/*
 * Steps one wheel of the code from 0 to 9 and back to 0, writes the digit to its label, then has
 * the live lock check.
 */
#include "world/LockInput.h"

#include "world/Lock.h"

#include <string>

namespace quillmere {

void LockInput::Describe(platform::FieldSet<LockInput>& f) {
    f.Add("numberText", &LockInput::numberText).Add("current", &LockInput::current);
}

void LockInput::Start() { Show(); }

void LockInput::Next() {
    current = current + 1;
    if (current >= 10) current = 0;
    Show();
    if (Lock* lock = Lock::Instance()) lock->Check();
}

void LockInput::Show() {
    if (numberText) numberText->SetText(std::to_string(current));
}

} // namespace quillmere
