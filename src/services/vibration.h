#pragma once

namespace korvane {

// The device's vibration motor. Desktops have none: a buzz is a log line there; a phone
// build gives this its platform call.
class Vibration {
public:
    static void Vibrate();
};

}  // namespace korvane
