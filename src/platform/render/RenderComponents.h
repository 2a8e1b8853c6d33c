#pragma once

namespace quillmere::platform {

/// Makes SpriteRenderer, Light2D, GlobalLight2D and Camera2D known to content by those names.
void RegisterRenderComponents();

} // namespace quillmere::platform
