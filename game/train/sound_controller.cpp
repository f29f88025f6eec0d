/*
 * Plays a scene's sounds through its audio sources, passing over those that are not set. awake
 * publishes the controller as Instance and applies the stored sound switch before the background
 * sound starts. That switch becomes the master volume, so sounds are still started while it is
 * off, only silently. The train's running sounds share one source and differ by clip and pitch.
 */
#include "game/train/sound_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/clone_map.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/prefs/preferences.h"
#include "game/core/global_variables.h"
#include "game/core/driving_flags.h"
#include "game/input/native_touch.h"

namespace railhop {
namespace {

// At or above this pressure the horn is loud; above it no horn starts.
constexpr float kHardPress = 6.6f;

}  // namespace

void SoundController::awake() {
    Instance = this;
    CheckForSoundEnable();
    PlayBG();
}

void SoundController::onDestroy() {
    // Another controller may have taken Instance in its own awake, so it is cleared only by the
    // one it points to.
    if (Instance == this) Instance = nullptr;
}

void SoundController::update() {
    // Lets a horn that is already sounding grow loud as the press hardens. The volume then stays
    // at 1 until the next StartHorn sets it back.
    if (NativeTouch::ForceTouchvalue >= kHardPress && _HornSource) _HornSource->setVolume(1);
}

void SoundController::CheckForSoundEnable() {
    auto* prefs = runtime().system<engine::Preferences>();
    auto* audio = runtime().system<engine::AudioSystem>();
    if (!audio) return;
    // A stored 1 means off. A missing entry or missing preferences gives on, so sound is the
    // default.
    const bool off = prefs && prefs->store().getInt(GlobalVariables::sSoundsString, 0) == 1;
    audio->setMasterVolume(off ? 0.0f : 1.0f);
}

void SoundController::ChangeSoundState() {
    if (auto* prefs = runtime().system<engine::Preferences>()) {
        engine::PreferenceStore& store = prefs->store();
        // Swaps 1 and 0; a value other than 1 counts as on and becomes 1. The new volume is
        // applied by the call below.
        store.setInt(GlobalVariables::sSoundsString, store.getInt(GlobalVariables::sSoundsString, 0) == 1 ? 0 : 1);
    }
    CheckForSoundEnable();
}

void SoundController::PlayBG() {
    if (_BGSource) _BGSource->play();
}

void SoundController::OnButtonClick() {
    if (_ButtonSource && _ButtonClick) _ButtonSource->playOneShot(_ButtonClick);
}

void SoundController::OnButtonClick2() {
    if (_ButtonSource2 && _ButtonClick2) _ButtonSource2->playOneShot(_ButtonClick2);
}

void SoundController::StartHorn() {
    // A press of 5 starts the horn at 0.4, while a press of 7 starts nothing.
    if (NativeTouch::ForceTouchvalue > kHardPress || !_HornSource) return;
    _HornSource->play();
    _HornSource->setVolume(0.4f);
}

void SoundController::StopHorn() {
    if (_HornSource) _HornSource->stop();
}

void SoundController::PlayBreakSound() {
    if (_BreakSource) _BreakSource->play();
    RunningSound::goingSlow = false;
    RunningSound::goingSpeed = true;
    RunningSound::crowdSnd = true;
}

// Stops the sound only; the RunningSound flags stay as PlayBreakSound set them.
void SoundController::StopBreakSound() {
    if (_BreakSource) _BreakSource->stop();
}

void SoundController::playTrainidle() { PlayRunningSound(Trainidle, 0.2f); }

void SoundController::playTrainCrowd() { PlayRunningSound(TrainCrowd, 1); }

void SoundController::TrainSlowSound() { PlayRunningSound(TrainSlow, 1); }

void SoundController::TrainFastSound() { PlayRunningSound(TrainSpeed, 1); }

// The pitch stays on the source between calls, so each caller passes its own. Otherwise the 0.2 of
// the idle sound would carry over to the next clip.
void SoundController::PlayRunningSound(const Clip& clip, float pitch) {
    if (!_TrainSource) return;
    // The clip goes on the first source of the running sound's object, which
    // is the running source itself when that object holds just one.
    if (auto* first = _TrainSource->gameObject().getComponent<engine::AudioSource>()) {
        first->setClip(clip);
        first->setPitch(pitch);
    }
    // Played last, so that the clip and pitch just set are the ones heard.
    _TrainSource->play();
}

void SoundController::PlayLevelFailed() {
    if (_LevelFailed && _LFClip) _LevelFailed->playOneShot(_LFClip);
}

void SoundController::PlayLevelComplete() {
    if (_LevelCompleted && _LCClip) _LevelCompleted->playOneShot(_LCClip);
}

void SoundController::remapReferences(const engine::CloneMap& map) {
    // Only sources are remapped, as they belong to scene objects, while clips are shared assets. A
    // new source field must join this list, or a cloned controller would keep using the original's
    // source.
    for (engine::AudioSource** s : {&_ButtonSource, &_ButtonSource2, &_HornSource, &_BreakSource, &_BGSource,
                                    &_TrainSource, &_LevelFailed, &_LevelCompleted, &_dddHornSource}) {
        map.remap(*s);
    }
}

void playClickSound() {
    if (SoundController* sound = SoundController::Instance) sound->OnButtonClick();
}

}  // namespace railhop
