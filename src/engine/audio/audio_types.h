#pragma once

namespace korvane {

// Makes the audio components known to template files ("AudioSource").
void RegisterAudioTypes();

}  // namespace korvane
