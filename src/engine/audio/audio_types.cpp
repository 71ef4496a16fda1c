/*
 * Registers the audio source component under its template name.
 */
#include "engine/audio/audio_types.h"

#include "engine/audio/audio_source.h"
#include "engine/templates.h"

namespace korvane {

void RegisterAudioTypes() { Templates::RegisterType<AudioSource>("AudioSource"); }

}  // namespace korvane
