/*
 * The date is compared once, in Awake, so this class does not react when the day changes while the
 * object exists.
 */
#include "world/EventItem.h"

#include "platform/GameObject.h"
#include "platform/LocalClock.h"

namespace quillmere {

void EventItem::Describe(platform::FieldSet<EventItem>& f) { f.Add("day", &EventItem::day).Add("month", &EventItem::month); }

void EventItem::Awake() {
    const platform::LocalDateTime today = platform::LocalClock::Now();
    if (today.day != day || today.month != month) gameObject().SetActive(false);
}

} // namespace quillmere
