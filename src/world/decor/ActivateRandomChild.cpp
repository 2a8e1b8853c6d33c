/*
 * Gathers the direct children, draws one index and sets each child's active state by comparing its
 * position with that index, so calling it again can move the choice to another child.
 */
#include "world/decor/ActivateRandomChild.h"

#include "platform/GameObject.h"
#include "world/Randomizer.h"

#include <vector>

namespace quillmere {

void ActivateRandomChild::Describe(platform::FieldSet<ActivateRandomChild>& f) {
    f.Add("onStart", &ActivateRandomChild::onStart);
}

void ActivateRandomChild::Start() {
    if (onStart) ActiviteRandomChild();
}

void ActivateRandomChild::ActiviteRandomChild() {
    std::vector<platform::GameObject*> children;
    for (const auto& child : gameObject().children()) children.push_back(child.get());
    // Without children this is 0, but the loop below then has nothing to touch.
    const std::int32_t chosen = Randomizer::GetRandomElementIndex(children);
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->SetActive(static_cast<std::int32_t>(i) == chosen);
}

} // namespace quillmere
