/*
 * Builds the sound objects of a scene and wires them to its SoundController. It first sees that
 * the game's clips are registered, then looks them up by name, for the controller's clip fields
 * and for the sources that keep one fixed clip. Without an audio system the objects are still
 * created and linked, only with no clips set.
 */
#include "content/sounds/scene_sounds.h"

#include "content/sounds/game_sounds.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "game/train/sound_controller.h"

namespace railhop::content {
namespace {

// Adds a child object of parent carrying one AudioSource. A null clip leaves the source without
// one, for sources whose clip isn't fixed here.
engine::AudioSource& source(engine::Scene& scene, engine::GameObject& parent, const char* name, const char* clip,
                            bool loop, float volume) {
    engine::AudioSource& s = scene.createObject(name, &parent.transform()).addComponent<engine::AudioSource>();
    if (clip) {
        if (auto* audio = scene.runtime().system<engine::AudioSystem>()) s.setClip(audio->clip(clip));
    }
    s.setLoop(loop);
    s.setVolume(volume);
    return s;
}

}  // namespace

SoundController& addSceneSounds(engine::Scene& scene) {
    // Has to come before any lookup by name, here or in source, as those expect the clips to be
    // registered.
    ensureGameSounds(scene.runtime());
    auto* audio = scene.runtime().system<engine::AudioSystem>();
    // The sources wake before the controller, which starts the background loop as it wakes.
    engine::GameObject& o = scene.createObject("SoundSources");
    SoundController& c = scene.createObject("SoundController").addComponent<SoundController>();
    if (audio) {
        c._ButtonClick = audio->clip("click");
        c._ButtonClick2 = audio->clip("click2");
        c._HornClip = audio->clip("horn");
        c._LFClip = audio->clip("levelfailed");
        c._LCClip = audio->clip("levelcomplete");
        c.TrainCrowd = audio->clip("crowd");
        c.TrainSlow = audio->clip("slow");
        c.TrainSpeed = audio->clip("fast");
        c.Trainidle = audio->clip("idle");
    }
    c._ButtonSource = &source(scene, o, "ButtonSource", nullptr, false, 0.8f);
    c._ButtonSource2 = &source(scene, o, "ButtonSource2", nullptr, false, 0.8f);
    // Horn and brake loop from the end of their attack, so they can be held for any length of
    // time.
    c._HornSource = &source(scene, o, "HornSource", "horn", true, 0.4f);
    c._BreakSource = &source(scene, o, "BreakSource", "brake", true, 0.6f);
    c._BGSource = &source(scene, o, "BGSource", "background", true, 0.25f);
    // Looped but given no clip, since the running sounds are separate clips held in the
    // controller's fields.
    c._TrainSource = &source(scene, o, "TrainSource", nullptr, true, 0.8f);
    c._LevelFailed = &source(scene, o, "LevelFailedSource", nullptr, false, 1);
    c._LevelCompleted = &source(scene, o, "LevelCompletedSource", nullptr, false, 1);
    // The background and the level-end jingles follow the player's music volume.
    for (engine::AudioSource* music : {c._BGSource, c._LevelFailed, c._LevelCompleted}) {
        music->setGroup(engine::AudioGroup::Music);
    }
    return c;
}

}  // namespace railhop::content
