#include "screens/tutorial.h"

namespace korvane {

bool Tutorial::isOn = false;
Event<const std::vector<int>&> Tutorial::onPlayMerge;
Event<> Tutorial::onStopMerge;

}  // namespace korvane
