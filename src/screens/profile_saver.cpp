/*
 * Writes the profile after letting listeners add their state, and shows a notice when that fails
 * or when the store does not keep it. SaveNow goes through the saver if one exists, and otherwise
 * does the same two steps without a notice. Each notice has its own flag, which is not reset, so
 * it appears once for each saver.
 */
#include "screens/profile_saver.h"

#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/prefs_extension.h"
#include "engine/preference_store.h"
#include "screens/message_manager.h"

namespace korvane {

namespace {

std::string_view NotKeptMessage(PreferenceStore::Keeping keeping) {
    using Keeping = PreferenceStore::Keeping;
    switch (keeping) {
        case Keeping::ReadOnlyCopy:
            return GameConstant::MESSAGE_SAVES_READ_ONLY;
        case Keeping::NoSpaceCopy:
            return GameConstant::MESSAGE_SAVES_NO_SPACE;
        case Keeping::InUseCopy:
            return GameConstant::MESSAGE_SAVES_IN_USE;
        case Keeping::Memory:
            return GameConstant::MESSAGE_SAVES_UNAVAILABLE;
        case Keeping::File:
        case Keeping::ReadingCopy:  // the run asked to save nothing
            break;
    }
    // Empty means there is nothing to tell; TellIfNotKept tests for it.
    return {};
}

}  // namespace

Event<> ProfileSaver::onBeforeSave;

bool ProfileSaver::SaveNow() {
    ProfileSaver* saver = InstanceIfExists();
    if (saver) return saver->Save();
    onBeforeSave.Raise();
    return MainModel::SaveGame();
}

bool ProfileSaver::Save() {
    onBeforeSave.Raise();
    const bool saved = MainModel::SaveGame();
    if (!saved && !toldFailure_) {
        toldFailure_ = true;
        MessageManager::Instance().Show(GameConstant::MESSAGE_SAVE_FAILED);
    }
    return saved;
}

void ProfileSaver::TellIfNotKept() {
    const std::string_view message = NotKeptMessage(PrefsExtension::Store().KeptIn());
    if (toldNotKept_ || message.empty()) return;
    // Set only when there is a message, so a call without one does not use up the notice.
    toldNotKept_ = true;
    MessageManager::Instance().Show(message);
}

}  // namespace korvane
