#pragma once

namespace korvane {

// Lets template files name "SkeletonAnimation" and "SkeletonGraphic".
void RegisterSkeletonTypes();

}  // namespace korvane
