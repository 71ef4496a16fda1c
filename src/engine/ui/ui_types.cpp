/*
 * Fills the template system's type table with the drawing and UI components, pairing each C++ type
 * with a string key. The calls go through static functions, so no world is needed to make them.
 */
#include "engine/ui/ui_types.h"

#include "engine/render/camera2d.h"
#include "engine/render/canvas_group.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/templates.h"
#include "engine/text.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/cutout_mask.h"
#include "engine/ui/image.h"
#include "engine/ui/input_blocker.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/slider.h"

namespace korvane {

// Each key is a literal written apart from the class name: renaming a class in C++ leaves its key
// as it was, while editing a key changes the name under which the type is registered. A new
// component type needs its own line here, along with its include above.
void RegisterUiTypes() {
    Templates::RegisterType<RectTransform>("RectTransform");
    Templates::RegisterType<Canvas>("Canvas");
    Templates::RegisterType<CanvasGroup>("CanvasGroup");
    Templates::RegisterType<Image>("Image");
    Templates::RegisterType<Text>("Text");
    Templates::RegisterType<Button>("Button");
    Templates::RegisterType<Slider>("Slider");
    Templates::RegisterType<InputField>("InputField");
    Templates::RegisterType<ScrollList>("ScrollList");
    Templates::RegisterType<InputBlocker>("InputBlocker");
    Templates::RegisterType<CutoutMaskUI>("CutoutMaskUI");
    Templates::RegisterType<SpriteRenderer>("SpriteRenderer");
    Templates::RegisterType<LineRenderer>("LineRenderer");
    Templates::RegisterType<ParticleEmitter>("ParticleEmitter");
    Templates::RegisterType<Camera2D>("Camera2D");
}

}  // namespace korvane
