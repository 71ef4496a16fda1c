#pragma once

#include <string_view>

#include "engine/event.h"
#include "engine/singleton.h"

namespace korvane {

// Saves the profile at the scenes' save points and tells the player when progress is not
// kept: once a run when a save fails (each later save point tries again), and once when
// the store is only a copy in memory (a read-only folder, another game running).
class ProfileSaver : public Singleton<ProfileSaver> {
public:
    static constexpr std::string_view kTypeName = "ProfileSaver";

    // Raised just before every save: whatever keeps state of its own in the profile (a
    // countdown, the day's offers) writes it into the model now, so the save has it.
    static Event<> onBeforeSave;

    // onBeforeSave, then MainModel::SaveGame; false when it was not written. Without a
    // saver (the run is ending) nobody is told.
    static bool SaveNow();
    bool Save();
    // Says why nothing of this run will be kept, if so; a scene calls it when it starts.
    void TellIfNotKept();

private:
    bool toldFailure_ = false;
    bool toldNotKept_ = false;
};

}  // namespace korvane
