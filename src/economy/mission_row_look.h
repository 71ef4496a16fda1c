#pragma once

namespace korvane {

class Button;
class Content;
class GameObject;
class Image;

enum class MissionState { InProgress = 0, Completed = 1, Claimed = 2 };

// How a mission row looks in a state: its background, its claim button (shown and off
// while in progress, shown and on once completed, hidden once claimed) and its tick.
void ShowMissionState(MissionState state, const Content* content, Image* bg, Button* claim, GameObject* tick);

}  // namespace korvane
