#pragma once

#include <string_view>

namespace korvane {

class Button;
class GameObject;

// Button looks: a button the player cannot use is shown disabled (its picture swapped and
// its response switched off together) rather than refused with a message.
class SceneObjectExtensions {
public:
    static void DisableButton(Button& button, std::string_view spriteDisable);
    static void EnableButton(Button& button, std::string_view spriteEnable);
    // Undoes a pulse: scale back to 1 and the picture's colour back to white.
    static void EliminateAnim(GameObject& button);
};

}  // namespace korvane
