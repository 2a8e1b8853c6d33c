/*
 * Converts parts per thousand to whole percent: 250 gives 25.
 */
#include "world/Addons.h"

namespace quillmere {

std::int32_t Addons::ToPercents(std::int32_t value) { return value * 100 / 1000; }

} // namespace quillmere
