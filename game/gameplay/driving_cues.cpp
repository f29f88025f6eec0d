/*
 * Puts what the line asks of the driver into words on the head-up display. start() finds the cue
 * objects and the scene's signals once; update() then works out each frame which cues should be up
 * and writes to the UI only where that differs from what is shown. The horn, limit and signal cues
 * keep that memory in Cue::shown, the junction line in shownAsk_ and setShown_. Signals created
 * after start() are not watched.
 */
#include "game/gameplay/driving_cues.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/global_variables.h"
#include "game/gameplay/game_play_manager.h"
#include "game/train/train_movement_script.h"
#include "game/train/train_signal_controller.h"

namespace railhop {
namespace {

constexpr const char* kJunction = "JUNCTION";
constexpr engine::Color kPlain{0.7f, 0.74f, 0.85f, 1};  // the HUD's dim text
constexpr engine::Color kAsking{1, 0.78f, 0.2f, 1};
constexpr engine::Color kSet{0.45f, 0.9f, 0.45f, 1};

}  // namespace

// The text is taken from the first child and the sign from the second; a missing part stays null
// and show() passes over it. Hiding the cue at the end makes the scene agree with `shown`, which
// update() compares against.
DrivingCues::Cue DrivingCues::cueOf(engine::GameObject* object) {
    Cue cue;
    if (!object) return cue;
    cue.pill = object->getComponent<engine::UiImage>();
    if (object->transform().childCount() > 0) cue.text = object->transform().child(0)->gameObject().getComponent<engine::UiText>();
    if (object->transform().childCount() > 1) cue.sign = object->transform().child(1)->gameObject().getComponent<engine::UiImage>();
    show(cue, false, "");
    return cue;
}

void DrivingCues::show(Cue& cue, bool on, const char* words) {
    if (cue.pill) cue.pill->setEnabled(on);
    if (cue.sign) cue.sign->setEnabled(on);
    if (cue.text) cue.text->text = on ? words : "";
    cue.shown = on;
}

void DrivingCues::start() {
    manager_ = gameObject().getComponent<GamePlayManager>();
    horn_ = cueOf(find("HornCue"));
    overLimit_ = cueOf(find("OverLimitCue"));
    signal_ = cueOf(find("SignalCue"));
    for (const TrainSignalController* s : runtime().findObjectsOfType<TrainSignalController>()) signals_.push_back(s);
    if (engine::GameObject* label = find("JunctionLabel")) junction_ = label->getComponent<engine::UiText>();
}

void DrivingCues::update() {
    if (!manager_) return;
    const bool driving = GlobalVariables::mGameState == eGAME_STATE::GamePlay;
    const bool hornCue = driving && manager_->mb_HornEnabled;
    if (hornCue != horn_.shown) show(horn_, hornCue, "HORN ZONE");
    const TrainMovementScript* train = TrainMovementScript::Instance;
    // Compares the unrounded speed: 60.4 at a limit of 60 is already over.
    const bool over = driving && train && train->m_fTrainSpeed > static_cast<float>(train->m_iSpeedLimiterValue);
    if (over != overLimit_.shown) show(overLimit_, over, "OVER THE LIMIT");
    const bool red = driving && redSignalAhead();
    if (red != signal_.shown) show(signal_, red, "RED SIGNAL AHEAD");

    // The manager raises this count by one for each junction switched, so a rise since the last
    // frame means a push has just been accepted.
    const bool justSet = manager_->mi_DirectionChangeArrayVal > switched_;
    switched_ = manager_->mi_DirectionChangeArrayVal;
    if (justSet) setShownFor_ = kSetShownSeconds;
    if (setShownFor_ > 0) setShownFor_ -= time().deltaTime;
    showJunction(manager_->mDirectionToChange, setShownFor_ > 0);
}

bool DrivingCues::redSignalAhead() const {
    const TrainMovementScript* train = TrainMovementScript::Instance;
    if (!train || !train->_EngineRigidBody) return false;
    const engine::Transform& locomotive = train->_EngineRigidBody->transform();
    const engine::Vec3 at = locomotive.position();
    const engine::Vec3 forward = locomotive.forward();
    for (const TrainSignalController* s : signals_) {
        const engine::GameObject* red = s->SignalEffect[0];
        if (!red || !red->activeInHierarchy()) continue;
        const engine::Vec3 to = s->transform().position() - at;
        // The dot product drops signals behind the locomotive, and the distance is a straight
        // line, not metres of track: a signal 200 ahead and 50 to the side is about 206 away and
        // counts.
        if (glm::dot(to, forward) > 0 && glm::length(to) < kSignalReach) return true;
    }
    return false;
}

void DrivingCues::showJunction(eDIRECTION_TO_CHANGE asked, bool set) {
    if (!junction_ || (asked == shownAsk_ && set == setShown_)) return;
    shownAsk_ = asked;
    setShown_ = set;
    // A new request comes before the confirmation, so a board reached within the three seconds
    // replaces "JUNCTION SET" at once.
    if (asked == eDIRECTION_TO_CHANGE::Left || asked == eDIRECTION_TO_CHANGE::Right) {
        junction_->text = asked == eDIRECTION_TO_CHANGE::Left ? "JUNCTION AHEAD: PUSH LEFT" : "JUNCTION AHEAD: PUSH RIGHT";
        junction_->color = kAsking;
    } else if (set) {
        junction_->text = "JUNCTION SET";
        junction_->color = kSet;
    } else {
        junction_->text = kJunction;
        junction_->color = kPlain;
    }
}

}  // namespace railhop
