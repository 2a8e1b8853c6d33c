#pragma once

#include "platform/content/Fields.h"

#include <memory>
#include <string>

namespace quillmere::platform {

class GameObject;
struct TreeCopyPlan;

/// A template: an object tree read once from data/templates and copied each
/// time it is instantiated. Its objects belong to no scene and never run.
class Prototype final {
public:
    Prototype(std::string name, std::unique_ptr<GameObject> root);
    ~Prototype();

    const std::string& name() const { return name_; }
    const GameObject& root() const { return *root_; }
    GameObject& mutableRoot() { return *root_; }

    /// A detached copy of the tree; references between its objects point
    /// into the copy.
    std::unique_ptr<GameObject> Clone() const;
    /// Copies any detached tree the same way.
    static std::unique_ptr<GameObject> CloneTree(const GameObject& source);

private:
    std::string name_;
    std::unique_ptr<GameObject> root_;
    /// What every copy needs to know of the tree, worked out on the first
    /// copy (a template's tree never changes once read).
    mutable std::unique_ptr<TreeCopyPlan> plan_;
};

} // namespace quillmere::platform
