#pragma once

namespace quillmere::platform {

/// Registers the UI's component types with the content registry under their
/// class names: Canvas, UiRect, Image, Text, Button, Slider, Toggle,
/// GridLayout, RowLayout, ScrollView, OnScreenStick, OnScreenButton.
/// Safe to call more than once.
void RegisterUiComponents();

} // namespace quillmere::platform
