#pragma once

#include "platform/Handle.h"

namespace quillmere::platform {

class Component;

/// How long the one live instance of a manager lasts, and which instance
/// stays when another one is created while it lives. Written once, in the
/// manager's declaration, as the argument of SingleInstance.
///
/// A literal value so that it can be a template argument; build one with the
/// named constructors below.
struct InstanceLifetime {
    enum class Span {
        WholeApplication, ///< the first one after launch stays; it survives scene changes
        FromVisitToVisit, ///< survives scene changes until replaced from its home scene
        OneScene,         ///< lives and dies with its scene
    };
    /// Of two instances that meet, the one that stays.
    enum class Keep { First, Newest };
    /// What a newcomer that is refused does.
    enum class Refused {
        DestroysItself,
        StaysInItsScene, ///< stays, not live, and goes with its scene
    };

    Span span = Span::OneScene;
    Keep keep = Keep::Newest;
    Refused refused = Refused::DestroysItself;
    int homeScene = 0; ///< build index, for FromVisitToVisit

    /// The first instance created after launch wins and survives scene
    /// changes; later ones are refused.
    static constexpr InstanceLifetime WholeApplication(Refused refused = Refused::DestroysItself) {
        return {Span::WholeApplication, Keep::First, refused, 0};
    }
    /// The live instance survives scene changes. A newcomer created in the
    /// home scene destroys it and takes its place; a newcomer created
    /// elsewhere destroys itself while a live one remains.
    static constexpr InstanceLifetime FromVisitToVisit(int homeSceneIndex) {
        return {Span::FromVisitToVisit, Keep::Newest, Refused::DestroysItself, homeSceneIndex};
    }
    /// One per scene; each newcomer takes the place.
    static constexpr InstanceLifetime OneSceneNewest() {
        return {Span::OneScene, Keep::Newest, Refused::DestroysItself, 0};
    }
    /// One per scene; a newcomer destroys itself while a live instance of its
    /// own scene remains, and takes the place from one left over from another
    /// scene (the one being unloaded).
    static constexpr InstanceLifetime OneSceneFirst() {
        return {Span::OneScene, Keep::First, Refused::DestroysItself, 0};
    }

    /// Applies the rule to a newcomer (from its Awake): returns true when it
    /// is now the live instance held by live, false when it was refused.
    bool Claim(Handle<Component>& live, Component& newcomer) const;
};

} // namespace quillmere::platform
