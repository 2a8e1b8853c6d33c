/*
 * Leaves the choice of the live instance to SingleInstance: Awake claims, Instance reads the
 * result.
 */
#include "progress/AchivmentTracker.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"

namespace quillmere {

AchivmentTracker* AchivmentTracker::Instance() { return Single::Get(); }

void AchivmentTracker::Awake() { Single::Claim(*this); }

} // namespace quillmere
