/*
 * Ties the two skeleton components to their "type" names; call it before building templates that
 * use them, or Build reports an unknown type.
 */
#include "engine/skeleton/skeleton_types.h"

#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/templates.h"

namespace korvane {

void RegisterSkeletonTypes() {
    Templates::RegisterType<SkeletonAnimation>("SkeletonAnimation");
    Templates::RegisterType<SkeletonGraphic>("SkeletonGraphic");
}

}  // namespace korvane
