#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "game/core/enums.h"

namespace engine {
class GameObject;
class UiImage;
class UiText;
}  // namespace engine

namespace railhop {

class GamePlayManager;
class TrainSignalController;

// What the line asks of the driver, on the head-up display in words and not
// by colour or sound alone: "HORN ZONE" while the horn would score, "OVER
// THE LIMIT" while the train runs too fast, "RED SIGNAL AHEAD" while a signal
// within reach ahead shows red, and over the junction slider the push a
// junction board asks for from the board on, then "JUNCTION SET".
// Each cue is an object of the HUD ("HornCue", "OverLimitCue", "SignalCue",
// "JunctionLabel") whose pill image, text and sign (the limit's warning
// triangle) this turns on and off, touching them only when a cue changes.
class DrivingCues : public engine::Behaviour {
public:
    static constexpr float kSetShownSeconds = 3;
    static constexpr float kSignalReach = 300;  // metres ahead a red signal is told of

    void start() override;
    void update() override;

private:
    struct Cue {
        engine::UiImage* pill = nullptr;
        engine::UiText* text = nullptr;
        engine::UiImage* sign = nullptr;  // a cue's sign, where it has one
        bool shown = false;
    };
    static Cue cueOf(engine::GameObject* object);
    static void show(Cue& cue, bool on, const char* words);
    void showJunction(eDIRECTION_TO_CHANGE asked, bool justSet);
    bool redSignalAhead() const;

    GamePlayManager* manager_ = nullptr;
    Cue horn_, overLimit_, signal_;
    std::vector<const TrainSignalController*> signals_;
    engine::UiText* junction_ = nullptr;
    eDIRECTION_TO_CHANGE shownAsk_ = eDIRECTION_TO_CHANGE::None;
    int switched_ = 0;         // junctions switched so far
    float setShownFor_ = 0;    // seconds "JUNCTION SET" stays up
    bool setShown_ = false;
};

}  // namespace railhop
