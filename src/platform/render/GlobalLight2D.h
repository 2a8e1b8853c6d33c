#pragma once

#include "platform/Component.h"
#include "platform/render/LiveList.h"
#include "platform/content/Fields.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace quillmere::platform {

/// The scene's ambient light: what the light map starts from before any
/// Light2D is added. Several live ones add up. Without any, the ambient is
/// kDefaultAmbient: a very low blue, so an unlit room is nearly black with
/// just enough light to read walls and doors.
class GlobalLight2D final : public Component {
public:
    static constexpr glm::vec3 kDefaultAmbient{0.065f, 0.07f, 0.13f};

    GlobalLight2D() = default;
    GlobalLight2D(const GlobalLight2D& other);
    ~GlobalLight2D() override;

    glm::vec4 color{0.43f, 0.47f, 0.87f, 1.0f};
    float intensity = 0.15f;

    static void Describe(FieldSet<GlobalLight2D>& f);

    /// The ambient of the live global lights (kDefaultAmbient when none), each channel at most 1.
    static glm::vec3 Ambient();
    static const std::vector<GlobalLight2D*>& Live();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();
    friend class LiveList<GlobalLight2D>;
    std::size_t liveSlot_ = 0; ///< place in the live list, 0 when not listed
};

} // namespace quillmere::platform
