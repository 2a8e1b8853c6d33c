/*
 * Binds a mode record's keys to Mode, including the ordered level list and the flags that steer
 * play.
 */
#include "content/Mode.h"

namespace quillmere {

void Mode::Describe(platform::FieldSet<Mode>& f) {
    f.Add("Name", &Mode::Name).Add("Description", &Mode::Description).Add("LevelsIncluded", &Mode::LevelsIncluded);
    f.Add("OneRun", &Mode::OneRun).Add("RandomLevel", &Mode::RandomLevel).Add("HardMode", &Mode::HardMode);
}

} // namespace quillmere
