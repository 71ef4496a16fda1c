#pragma once

namespace korvane {

// Lets template files name the drawing and UI components: RectTransform, Canvas,
// CanvasGroup, Image, Text, Button, Slider, InputField, ScrollList, InputBlocker,
// SpriteRenderer, LineRenderer, ParticleEmitter and Camera2D (docs/templates.md).
void RegisterUiTypes();

}  // namespace korvane
