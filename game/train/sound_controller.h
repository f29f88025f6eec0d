/*
 * Declares the scene's sound controller, which pairs shared clips with the sources that play them
 * and is reached through a single static pointer. Clips are held by shared ownership, sources by
 * plain pointers that are remapped on cloning.
 */
#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/shared_state.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace railhop {

// The audio of a scene: sound on/off, background loop, clicks, horn, brake,
// the train's running sound and the level-end jingles.
class SoundController : public engine::Behaviour {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    // One-shot clips need both clip and source; when either is missing the call is silent.
    Clip _ButtonClick;
    Clip _ButtonClick2;
    Clip _HornClip;
    Clip _LFClip;
    Clip _LCClip;
    // This clip and the next three take turns on _TrainSource, so starting one replaces the other.
    Clip TrainCrowd;
    Clip TrainSlow;
    Clip TrainSpeed;
    Clip Trainidle;
    engine::AudioSource* _ButtonSource = nullptr;
    engine::AudioSource* _ButtonSource2 = nullptr;
    engine::AudioSource* _HornSource = nullptr;
    engine::AudioSource* _BreakSource = nullptr;
    engine::AudioSource* _BGSource = nullptr;
    engine::AudioSource* _TrainSource = nullptr;
    engine::AudioSource* _LevelFailed = nullptr;
    engine::AudioSource* _LevelCompleted = nullptr;
    engine::AudioSource* _dddHornSource = nullptr;
    // Set in awake and cleared in onDestroy, so it can be null and callers must check it.
    static inline SoundController* Instance = nullptr;
    static inline engine::SharedState<&Instance> InstanceReset;

    // Must be called after the stored switch is changed elsewhere, because the volume does not
    // follow the preference by itself.
    void CheckForSoundEnable();
    void ChangeSoundState();
    void PlayBG();
    void OnButtonClick();
    void OnButtonClick2();
    void StartHorn();
    void StopHorn();
    void PlayBreakSound();
    void StopBreakSound();
    void playTrainidle();
    void playTrainCrowd();
    void TrainSlowSound();
    void TrainFastSound();
    void PlayLevelFailed();
    void PlayLevelComplete();

    void awake() override;
    void update() override;
    void onDestroy() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    void PlayRunningSound(const Clip& clip, float pitch);
};

// The button click, when a sound controller is up.
void playClickSound();

}  // namespace railhop
