#pragma once

#include <string>
#include <vector>

namespace quillmere::platform {
class ContentLibrary;
}

namespace quillmere {

/// The content rules the Host, its attacks and the hazards rely on, each
/// problem naming its file and field:
/// - the director's Host (hostProb) is tagged "Host" and has a trigger
///   collider of its own; its bullet carries a HostBullet, its cross a
///   HostCross with a trigger collider;
/// - every projectile (the Host's, and a spawner's in a level's rooms or set
///   pieces) has a rigid body and a trigger collider of its own;
/// - a spawner fires a Rune or a TestingAreaBullet, and one that fires
///   practice projectiles is tagged "Spawner", so that a returned shot finds it;
/// - the music list has the boss music's track 7.
/// Adds the rules to the content check (`quillmere --check`).
void AddHostRules(platform::ContentLibrary& library);
/// Runs the rules over the loaded content now.
std::vector<std::string> HostProblems(platform::ContentLibrary& library);

} // namespace quillmere
