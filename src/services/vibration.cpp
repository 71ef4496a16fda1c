/*
 * Answers each vibration request with one info line in the log.
 */
#include "services/vibration.h"

#include "engine/log.h"

namespace korvane {

void Vibration::Vibrate() { Log::Info("vibrate (this device has no vibration motor)"); }

}  // namespace korvane
