/*
 * Adds up the live global lights into one ambient colour, from a list that a light joins when
 * enabled and leaves when disabled or destroyed.
 */
#include "platform/render/GlobalLight2D.h"

#include "platform/render/LiveList.h"

#include <glm/common.hpp>

namespace quillmere::platform {

// The live slot is not copied, since the copy has not joined the list.
GlobalLight2D::GlobalLight2D(const GlobalLight2D& other)
    : Component(other), color(other.color), intensity(other.intensity) {}

GlobalLight2D::~GlobalLight2D() { Unlist(); }

void GlobalLight2D::Describe(FieldSet<GlobalLight2D>& f) {
    f.Add("color", &GlobalLight2D::color).Add("intensity", &GlobalLight2D::intensity);
}

glm::vec3 GlobalLight2D::Ambient() {
    const auto& live = Live();
    if (live.empty()) return kDefaultAmbient;
    glm::vec3 sum(0.0f);
    for (const GlobalLight2D* light : live) sum += glm::vec3(light->color) * light->color.a * light->intensity;
    // Clamped after summing, so the result does not depend on clamping between lights.
    return glm::clamp(sum, glm::vec3(0.0f), glm::vec3(1.0f));
}

const std::vector<GlobalLight2D*>& GlobalLight2D::Live() { return LiveList<GlobalLight2D>::items(); }

void GlobalLight2D::OnEnable() { LiveList<GlobalLight2D>::Join(this); }
void GlobalLight2D::OnDisable() { Unlist(); }
// A sum needs no particular order, so unlike the cameras a plain Leave will do.
void GlobalLight2D::Unlist() { LiveList<GlobalLight2D>::Leave(this); }

} // namespace quillmere::platform
