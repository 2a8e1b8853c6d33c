/*
 * Checks loaded content for setups in which the boss fight or the room spawners would not work,
 * and describes each as a line of text. AddHostRules hooks HostProblems into the content library's
 * validators; HostProblems runs three independent checks that append to one list, in the order
 * boss, spawners, music. The checks read the objects inside the templates and create nothing in
 * the world. A reference that leads nowhere is passed over here, so these rules speak only about
 * content that is there.
 */
#include "entities/HostRules.h"

#include "content/Level.h"
#include "entities/Entities.h"
#include "entities/Host.h"
#include "entities/HostBullet.h"
#include "entities/HostCross.h"
#include "entities/MirrorProjectile.h"
#include "entities/Rune.h"
#include "entities/Spawner.h"
#include "entities/TestingAreaBullet.h"
#include "platform/GameObject.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Prototype.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "shell/AudioManager.h"

#include <functional>
#include <string>
#include <vector>

namespace quillmere {

namespace {

using platform::ContentError;
using platform::GameObject;

/// The boss music's place in the track list.
constexpr std::size_t kBossTrack = 7;

// Turns a template's name into the path shown in a problem: "entities/Director" gives
// "templates/entities/Director.json".
std::string FileOf(const platform::TemplateRef& ref) { return "templates/" + ref.name + ".json"; }

// One trigger is enough, whatever solid colliders sit beside it; an object with no collider gives
// false.
bool HasOwnTrigger(const GameObject& object) {
    std::vector<platform::Collider2D*> colliders;
    object.GetComponents(colliders);
    for (const platform::Collider2D* c : colliders) {
        if (c->isTrigger) return true;
    }
    return false;
}

// Visits an object before its children, depth first, so a spawner nested at any depth of a room is
// found.
void Walk(const GameObject& object, const std::function<void(const GameObject&)>& visit) {
    visit(object);
    for (const auto& child : object.children()) Walk(*child, visit);
}

// Shared by the Host's bullet and the spawners' bullets. The owner is the file that refers to the
// projectile, not the projectile's own file. MirrorProjectile steers through the rigid body and
// learns of hits through the trigger; if either is missing, or both, one problem is added.
void CheckProjectile(const platform::TemplateRef& ref, const std::string& owner, const std::string& field,
                     std::vector<std::string>& problems) {
    const platform::Prototype* shot = ref.get();
    if (!shot) return; // the template's own reference check reports it
    const GameObject& root = shot->root();
    if (!root.GetComponent<platform::Rigidbody2D>() || !HasOwnTrigger(root))
        problems.push_back(ContentError::Format(owner, "", "", field,
                                                "projectile \"" + ref.name +
                                                    "\" needs a rigid body and a trigger collider on its root"));
}

// Reaches the boss through the director's hostProb. A template without a Host ends the check after
// one problem, because the later rules read the Host's own fields.
void CheckHost(platform::ContentLibrary& library, std::vector<std::string>& problems) {
    const platform::Prototype* directorTemplate = library.FindTemplate("entities/Director");
    const Entities* director = directorTemplate ? directorTemplate->root().GetComponent<Entities>() : nullptr;
    if (!director) return;
    const platform::Prototype* boss = director->hostProb.get();
    if (!boss) return;
    const std::string file = FileOf(director->hostProb);
    const GameObject& root = boss->root();
    const Host* host = root.GetComponent<Host>();
    if (!host) {
        problems.push_back(ContentError::Format(file, root.name(), "", "", "the Host's template has no Host"));
        return;
    }
    // A returned HostBullet reacts only to this tag. Without it the shot would pass the Host and
    // end when its time runs out, with no health lost.
    if (!root.CompareTag("Host"))
        problems.push_back(ContentError::Format(file, root.name(), "", "tag", "the Host must be tagged \"Host\""));
    if (!HasOwnTrigger(root))
        problems.push_back(ContentError::Format(file, root.name(), "", "",
                                                "the Host needs a trigger collider: its touch and the returned "
                                                "projectiles meet it"));
    // Host::Fire would still create a shot without a HostBullet, but could not tell it who fired
    // it.
    if (const platform::Prototype* shot = host->bullet.get(); shot && !shot->root().GetComponent<HostBullet>())
        problems.push_back(ContentError::Format(file, root.name(), "Host", "bullet", "carries no HostBullet"));
    CheckProjectile(host->bullet, file, "bullet", problems);
    if (const platform::Prototype* cross = host->cross.get()) {
        if (!cross->root().GetComponent<HostCross>() || !HasOwnTrigger(cross->root()))
            problems.push_back(ContentError::Format(file, root.name(), "Host", "cross",
                                                    "needs a HostCross and a trigger collider on its root"));
    }
}

// Covers the room and set piece templates of every level. A template used by two levels is walked
// twice, and its problems are then added twice.
void CheckSpawners(platform::ContentLibrary& library, std::vector<std::string>& problems) {
    for (const Level* level : library.Records<Level>()) {
        std::vector<const platform::TemplateRef*> pieces;
        for (const auto& ref : level->roomPrefabs) pieces.push_back(&ref);
        for (const auto& ref : level->setpices) pieces.push_back(&ref);
        for (const platform::TemplateRef* piece : pieces) {
            const platform::Prototype* prototype = piece->get();
            if (!prototype) continue;
            Walk(prototype->root(), [&](const GameObject& object) {
                const Spawner* spawner = object.GetComponent<Spawner>();
                // Stays null both for an object without a Spawner and for a spawner whose bullet
                // does not resolve; neither is judged further.
                const platform::Prototype* shot = spawner ? spawner->bullet.get() : nullptr;
                if (!shot) return;
                const std::string file = FileOf(*piece);
                const GameObject& root = shot->root();
                if (!root.GetComponent<Rune>() && !root.GetComponent<TestingAreaBullet>())
                    problems.push_back(ContentError::Format(file, object.name(), "Spawner", "bullet",
                                                            "fires neither a Rune nor a TestingAreaBullet"));
                if (root.GetComponent<TestingAreaBullet>() && !object.CompareTag("Spawner"))
                    problems.push_back(ContentError::Format(file, object.name(), "", "tag",
                                                            "a spawner of practice projectiles must be tagged "
                                                            "\"Spawner\", or a returned shot never ends it"));
                // Runs whatever the two rules above found. Those two exclude each other, so one
                // spawner adds at most two problems.
                CheckProjectile(spawner->bullet, file, "bullet", problems);
            });
        }
    }
}

void CheckBossTrack(platform::ContentLibrary& library, std::vector<std::string>& problems) {
    const platform::Prototype* audio = library.FindTemplate("shell/Audio");
    const AudioManager* manager = audio ? audio->root().GetComponent<AudioManager>() : nullptr;
    // Tracks count from 0, so index 7 needs eight entries: a list of 7 is reported, a list of 8
    // passes.
    if (manager && manager->musicList.size() <= kBossTrack)
        problems.push_back(ContentError::Format("templates/shell/Audio.json", audio->root().name(), "AudioManager",
                                                "musicList", "needs track 7, the Host's music"));
}

} // namespace

// Starts with a fresh list on each call; an empty result means that no rule here was broken.
std::vector<std::string> HostProblems(platform::ContentLibrary& library) {
    std::vector<std::string> problems;
    CheckHost(library, problems);
    CheckSpawners(library, problems);
    CheckBossTrack(library, problems);
    return problems;
}

void AddHostRules(platform::ContentLibrary& library) {
    library.AddValidator([](platform::ContentLibrary& content, std::vector<std::string>& problems) {
        // The findings go after whatever the list already holds, so problems from other validators
        // stay in place.
        std::vector<std::string> found = HostProblems(content);
        problems.insert(problems.end(), found.begin(), found.end());
    });
}

} // namespace quillmere
