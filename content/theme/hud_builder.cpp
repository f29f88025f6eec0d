/*
 * Builds the driving screen in code. Small helpers create named objects under the canvas or panel
 * they are given, place them by anchor, offset and size, and attach the game's scripts to them.
 * buildGameplayHud makes one UiKit for the scene and uses it for the head-up display and then for
 * the three popups, which all hang under the same parent. Two helpers return what a later helper
 * needs, the tutorial shade and the reverse tag, and that fixes part of the order in
 * headUpDisplay. The state stays in the scene's objects; the scripts hold plain pointers to the
 * session and to each other's parts.
 */
#include "content/theme/hud_builder.h"

#include <string>
#include <vector>

#include "content/sprites/game_sprites.h"
#include "engine/core/game_object.h"
#include "content/ui/ui_kit.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/gameplay/game_timer_handler.h"
#include "game/gameplay/instruction_handler.h"
#include "game/input/keys_text.h"
#include "game/services/button_anims.h"
#include "game/settings/hud_text_size.h"
#include "game/train/horn_check_script.h"
#include "game/train/train_break_script.h"
#include "game/train/train_direction_change_controller.h"

namespace railhop::content {
namespace {

using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using namespace ui;

// The see-through shade of the tutorial; a tap on it closes a halted instruction.
engine::UiImage& haltShade(UiKit& ui, GameObject& hud) {
    GameObject& halt = ui.fill("Halt", hud);
    engine::UiImage& shade = ui.image(halt, nullptr, {0.02f, 0.03f, 0.08f, 0.35f});
    // Disables the image component alone. The object and its button stay active, so enabling this
    // one component brings the shade back.
    shade.setEnabled(false);
    halt.addComponent<engine::Button>();
    return shade;
}

// Top left: the level clock.
void clockPanel(UiKit& ui, GameObject& hud) {
    // Offsets count from the anchor with x to the right and y up, so {24, -22} is 24 in from the
    // left edge and 22 down from the top.
    GameObject& timer = ui.rect("TimerPanel", hud, kTopLeft, {24, -22}, {230, 66});
    ui.image(timer, sprite::kPill, kShade, false);
    ui.picture("TimerIcon", timer, kLeft, {14, 0}, {44, 44}, sprite::kClock, kGold);
    GameObject& clock =
        ui.label("LevelTimer", timer, kLeft, {70, 0}, {150, 60}, "00:00", 38, kWhite, TextAnchor::MiddleLeft);
    // The handler sits on the label's own object. Its base colour repeats the white given to the
    // label, so change the two together.
    GameTimerHandler& timerHandler = clock.addComponent<GameTimerHandler>();
    timerHandler.BaseColor = kWhite;
    timerHandler.AlertColor = {1, 0.25f, 0.2f, 1};
}

// Top middle: XP and the three stars.
void xpPanel(UiKit& ui, GameObject& hud) {
    GameObject& xp = ui.rect("XPPanel", hud, kTop, {0, -22}, {400, 70});
    ui.image(xp, sprite::kPill, kShade, false);
    ui.label("XPLabel", xp, kLeft, {22, 0}, {60, 50}, "XP", 26, kGold, TextAnchor::MiddleLeft);
    ui.label("XPGained", xp, kLeft, {78, 0}, {140, 56}, "0", 38, kWhite, TextAnchor::MiddleLeft);
    // The stars step by 56 from 222, giving x = 222, 278 and 334, which leaves 6 between pictures
    // 50 wide.
    for (int i = 1; i <= 3; ++i) {
        const Vec2 at{222.0f + 56.0f * static_cast<float>(i - 1), 0};
        ui.picture("StarSlot" + std::to_string(i), xp, kLeft, at, {50, 50}, sprite::kStarSlot, kDim);
        GameObject& star = ui.picture("Star" + std::to_string(i), xp, kLeft, at, {50, 50}, sprite::kStar, kGold);
        // The gold star lies on its dim slot at the same place and starts with its image off, so
        // an unearned star shows as the slot. The object itself stays active.
        star.getComponent<engine::UiImage>()->setEnabled(false);
    }
}

// Top right: pause, camera, lights and sound.
void topRightButtons(UiKit& ui, GameObject& hud) {
    // The four buttons are 86 wide and step by 100, which leaves gaps of 14. The pause panel has a
    // "Sound" button too, so that name is unique only within its own canvas.
    ui.roundButton("PauseButton", hud, kTopRight, {-24, -22}, 86, sprite::kPause, {0.2f, 0.24f, 0.36f, 0.92f});
    ui.roundButton("CameraButton", hud, kTopRight, {-124, -22}, 86, sprite::kCamera, kBlue);
    ui.roundButton("Light", hud, kTopRight, {-224, -22}, 86, sprite::kLight, {0.85f, 0.62f, 0.12f, 1});
    ui.roundButton("Sound", hud, kTopRight, {-324, -22}, 86, sprite::kSound, kBlue);
}

// Left: the throttle lever, pushed up to go.
void throttleLever(UiKit& ui, GameObject& hud) {
    ui.label("ThrottleLabel", hud, kBottomLeft, {34, 398}, {130, 30}, "THROTTLE", 20, kDim);
    GameObject& throttle = ui.rect("Accelerometer", hud, kBottomLeft, {56, 46}, {86, 340});
    // The slider runs from bottom to top: 0 is the knob at the foot of the lever and 1 is the knob
    // at its top, so pushing up raises the value.
    engine::Slider& accel =
        ui.slider(throttle, engine::Slider::Direction::BottomToTop, {124, 62}, sprite::kThrottleKnob, kGreen, true);
    accel.setRange(0, 1);
    accel.setValue(0);
}

// Bottom left: the speed and the limit, and over them the tag that shows reverse is engaged.
GameObject& speedPanel(UiKit& ui, GameObject& hud) {
    // Builds the speed panel and the reverse tag and returns the tag, because driveButtons has to
    // give it to the reverse script.
    GameObject& speed = ui.rect("SpeedPanel", hud, kBottomLeft, {172, 40}, {300, 124});
    ui.image(speed, sprite::kPanel, kShade, false);
    ui.label("SpeedLabel", speed, kTopLeft, {18, -8}, {160, 26}, "SPEED", 20, kDim, TextAnchor::MiddleLeft);
    ui.label("SpeedText", speed, kBottomLeft, {12, 10}, {170, 80}, "0", 64, kWhite, TextAnchor::MiddleCenter);
    // The sign is two discs: a red one 96 across and a pale one 74 across on its centre, which
    // leaves a red rim of (96 - 74) / 2 = 11. The number is created after both, so it is drawn on
    // top.
    GameObject& limit = ui.picture("SpeedLimitSign", speed, kBottomRight, {-14, 14}, {96, 96}, sprite::kRound, kRed);
    ui.picture("SpeedLimitFace", limit, kCentre, {0, 0}, {74, 74}, sprite::kRound, {0.97f, 0.97f, 0.95f, 1});
    ui.label("MaxSpeedText", limit, kCentre, {0, 0}, {80, 60}, "10", 34, {0.08f, 0.08f, 0.1f, 1});
    // The tag's foot is at 172, which is 8 above the panel's top edge at 40 + 124 = 164. Move the
    // tag along if the panel's height changes.
    GameObject& reverseTag = ui.rect("ReverseIndicator", hud, kBottomLeft, {172, 172}, {130, 40});
    ui.image(reverseTag, sprite::kPill, kOrange, false);
    ui.label("ReverseIndicatorText", reverseTag, kCentre, {0, 0}, {130, 40}, "REVERSE", 22, kWhite);
    // Deactivates the whole object, so the pill and its text are hidden together. The stars, by
    // contrast, lose just their image.
    reverseTag.setActive(false);
    return reverseTag;
}

// Bottom middle: the junction slider, pushed left or right to switch.
void junctionSlider(UiKit& ui, GameObject& hud) {
    ui.label("JunctionLabel", hud, kBottom, {0, 118}, {420, 28}, "JUNCTION", 20, kDim);
    GameObject& junction = ui.rect("DirectionChangeSlider", hud, kBottom, {0, 40}, {380, 74});
    engine::Slider& swipe =
        ui.slider(junction, engine::Slider::Direction::LeftToRight, {82, 82}, sprite::kRound, kGreen, false);
    // The range is symmetric, so 0 is the middle of the bar and stands for neither side; a
    // negative value is a push to the left and a positive one a push to the right.
    swipe.setRange(-1, 1);
    swipe.setValue(0);
    junction.addComponent<TrainDirectionChangeController>();
    ui.picture("JunctionLeft", junction, kLeft, {12, 0}, {44, 44}, sprite::kArrowLeft, kDim);
    ui.picture("JunctionRight", junction, {1, 0.5f}, {-12, 0}, {44, 44}, sprite::kArrowRight, kDim);
}

// Bottom right: brake, reverse and horn.
void driveButtons(UiKit& ui, GameObject& hud, DrivingSession& session, GameObject& reverseTag) {
    GameObject& brake =
        ui.roundButton("Brake", hud, kBottomRight, {-36, 40}, 176, sprite::kBrake, kRed, "BRAKE", false);
    // The script is given the session's address, so the session has to outlive these buttons. The
    // same holds for the reverse button and the horn below.
    brake.addComponent<TrainBreakScript>()._session = &session;
    // The reverse button is one image (disc and arrow) that the script swaps.
    GameObject& reverse = ui.rect("Reverse", hud, kBottomRight, {-72, 234}, {108, 108});
    ui.image(reverse, sprite::kForward, kWhite);
    // Brake and reverse run the same script class, and isReverse tells them apart. The brake
    // leaves that flag, the pictures and the indicator at their defaults.
    TrainBreakScript& reverseScript = reverse.addComponent<TrainBreakScript>();
    reverseScript._session = &session;
    reverseScript.isReverse = true;
    // The order matters: the reverse picture comes first and the forward picture second. The image
    // was created with the forward picture and the tag starts hidden, so button and tag agree at
    // the start.
    reverseScript.ReverseButtons = {sprite::kReverse, sprite::kForward};
    reverseScript.reverseIndication = &reverseTag;
    GameObject& horn =
        ui.roundButton("Horn", hud, kBottomRight, {-236, 52}, 118, sprite::kHorn, kOrange, "HORN", false);
    horn.addComponent<HornCheckScript>()._session = &session;
}

// The message line floats up from its home, anchored (0, 0), where the manager puts it back.
void messageLine(UiKit& ui, GameObject& hud) {
    // Starts empty, at 64 percent of the screen's height. The home position is held by the anchor,
    // which is why the offset has to stay at zero.
    ui.label("WarningText", hud, {0.5f, 0.64f}, {0, 0}, {900, 70}, "", 44, kWhite);
}

// Under the clock: what the line asks now, in words (DrivingCues shows them).
void cues(UiKit& ui, GameObject& hud) {
    // A cue with a sign has it at the pill's left, the words beside it.
    const auto cue = [&](const char* name, Vec2 at, const Color& colour, const char* sign) {
        // A null sign means words alone. With a sign the pill is 40 wider and the words move 18 to
        // the right to make room for the picture.
        const float width = sign ? 270.0f : 230.0f;
        GameObject& pill = ui.rect(name, hud, kTopLeft, at, {width, 46});
        ui.image(pill, sprite::kPill, colour, false);
        // The words are a separate object named after the cue, such as "HornCueText", and start
        // empty.
        ui.label(std::string(name) + "Text", pill, kCentre, {sign ? 18.0f : 0.0f, 0}, {230, 46}, "", 22, kWhite);
        if (sign) ui.picture(std::string(name) + "Sign", pill, kLeft, {30, 0}, {34, 34}, sign, kWhite);
    };
    // The pills are 46 tall and step down by 54, which leaves gaps of 8. The clock panel ends at
    // 22 + 66 = 88 below the top, so the first pill at 100 clears it by 12.
    cue("HornCue", {24, -100}, kOrange, nullptr);
    cue("OverLimitCue", {24, -154}, kRed, sprite::kWarning);
    cue("SignalCue", {24, -208}, kRed, nullptr);
}

// The tutorial: the text box, its OK button and the pointing hand.
void tutorialBox(UiKit& ui, GameObject& hud, engine::UiImage& shade) {
    // The box image, the OK image and the shade start disabled and the words start empty, so
    // nothing of the tutorial shows until those parts are switched on. The objects stay active
    // throughout.
    GameObject& box = ui.rect("InsBG", hud, kCentre, {0, 30}, {680, 190});
    engine::UiImage& boxImage = ui.image(box, sprite::kPanel, kPanel, false);
    boxImage.setEnabled(false);
    // A tap on the box is a tap on the shade behind it.
    boxImage.raycastTarget = false;
    GameObject& words = ui.label("InstructionText", box, kCentre, {0, 18}, {630, 130}, "", 27, kWhite);
    // The words cover most of the box, so they have to let touches through as well; otherwise a
    // tap on the text would not reach the shade.
    words.getComponent<engine::UiText>()->raycastTarget = false;
    GameObject& ok = ui.rect("InsOkButton", box, kBottom, {0, -30}, {170, 64});
    engine::UiImage& okImage = ui.image(ok, sprite::kOk, kWhite);
    okImage.setEnabled(false);
    ok.addComponent<engine::Button>();
    // The hand waits at y = -900. The reference screen reaches 400 below its middle, so this is
    // well out of sight, and it matches NoInstructionPos below.
    GameObject& hand = ui.rect("InstructionHand", hud, kCentre, {0, -900}, {96, 96});
    ui.image(hand, sprite::kHandTap, kWhite, false);
    // The teacher script lives on the hand itself and gets direct pointers to the parts it works
    // with, so these parts must exist before this point.
    InstructionHandler& teacher = hand.addComponent<InstructionHandler>();
    teacher._insText = words.getComponent<engine::UiText>();
    teacher._insTexture = &boxImage;
    teacher._insOkButton = &okImage;
    teacher._handTexture = {sprite::kHandTap, sprite::kHandHold};
    teacher._transpTexture = &shade;
    // Where the hand points, from the middle of the 1280 x 800 reference.
    teacher.NoInstructionPos = {0, -900, 0};
    // These targets are plain numbers and do not follow the controls; move a control and its
    // target has to be moved too. The brake, for example, is 176 wide at {-36, 40} from the bottom
    // right, so its centre is (1280 - 36 - 88 - 640, 40 + 88 - 400) = (516, -272), and BreakPos
    // lands on the disc.
    teacher.CameraPos = {462, 250, 0};
    teacher.TimePos = {-480, 250, 0};
    teacher.SpeedLimitPos = {-250, -250, 0};
    teacher.SpeedIndicatorPos = {-360, -250, 0};
    teacher.XPPointsPos = {-30, 250, 0};
    teacher.AcclerationPos = {-520, -230, 0};
    teacher.BreakPos = {508, -250, 0};
    teacher.ReversePos = {488, -80, 0};
    teacher.HornPos = {346, -260, 0};
    teacher.ChangeDirectionPos = {0, -290, 0};
}

// Created in drawing order: what comes later is drawn over and takes the touch first.
void headUpDisplay(UiKit& ui, engine::Transform* parent, DrivingSession& session) {
    GameObject& hud = ui.canvas("GamePlayUICanvas", parent, 0, true);
    hud.addComponent<HudTextSize>();
    // The shade comes first so that the driving controls lie over it and get their touches before
    // it does.
    engine::UiImage& shade = haltShade(ui, hud);
    clockPanel(ui, hud);
    xpPanel(ui, hud);
    topRightButtons(ui, hud);
    throttleLever(ui, hud);
    GameObject& reverseTag = speedPanel(ui, hud);
    junctionSlider(ui, hud);
    driveButtons(ui, hud, session, reverseTag);
    messageLine(ui, hud);
    cues(ui, hud);
    // Comes last so that the text box and the pointing hand are drawn over the controls they
    // explain.
    tutorialBox(ui, hud, shade);
}

// A wide bar over the panel's row of buttons, `height` above the panel's foot.
void restartFromStationButton(UiKit& ui, GameObject& box, float height) {
    GameObject& b =
        ui.barButton("RestartFromStation", box, kBottom, {0, height}, {440, 52}, "Restart from last station", kOrange);
    ui.pops(b, 0.1f);
}

// The three popups follow one pattern: a canvas with ButtonAnims on it, a titled box, the texts,
// then the row of buttons. Names such as "Home" and "Retry" recur in them, so a lookup by name has
// to start from the right panel.
void pausePanel(UiKit& ui, engine::Transform* parent) {
    GameObject& panel = ui.canvas("PausePopUp", parent, 10, false);
    panel.addComponent<ButtonAnims>();
    GameObject& box = ui.popupBox(panel, "PAUSED", kBlue, {760, 560});
    ui.label("CurrentLevel", box, kTop, {0, -100}, {500, 60}, "Level", 38, kWhite);
    ui.label("KeysText", box, kCentre, {0, 20}, {720, 230}, "", 17, kDim).addComponent<KeysText>();
    restartFromStationButton(ui, box, 155);
    // An entry gives the object's name, its sprite, its caption and its colour.
    ui.buttonRow(box, {{"Resume", sprite::kPlay, "RESUME", kGreen},
                       {"Retry", sprite::kRetry, "RETRY", kOrange},
                       {"Home", sprite::kHome, "HOME", kBlue},
                       {"Sound", sprite::kSound, "SOUND", kBlue},
                       {"MoreGames", sprite::kMore, "MORE", kBlue}});
    ui.roundButton("Settings", box, kTopLeft, {26, -26}, 76, sprite::kSettings, kBlue);
}

// Star slots, gold stars and XP captions share one numbering from 1 to 3, and that number ends
// their names.
void levelCompletePanel(UiKit& ui, engine::Transform* parent) {
    GameObject& panel = ui.canvas("LevelComplete", parent, 11, false);
    panel.addComponent<ButtonAnims>();
    GameObject& box = ui.popupBox(panel, "LEVEL COMPLETE", kGreen, {760, 520});
    ui.label("LC_LevleNo", box, kTop, {0, -66}, {500, 50}, "Level", 34, kDim);
    for (int i = 1; i <= 3; ++i) {
        // x is -120, 0 and 120. The middle star hangs at -128 and the outer two at -146, so it
        // stands 18 higher; each caption follows its own star, 108 below the star's y.
        const float x = 120.0f * static_cast<float>(i - 2);
        const float y = i == 2 ? -128.0f : -146.0f;
        ui.picture("LC_StarSlot" + std::to_string(i), box, kTop, {x, y}, {104, 104}, sprite::kStarSlot, kDim);
        GameObject& star =
            ui.picture("LC_Star" + std::to_string(i), box, kTop, {x, y}, {104, 104}, sprite::kStar, kGold);
        // As in the XP panel, the gold picture is off until it is earned and the slot shows
        // through.
        star.getComponent<engine::UiImage>()->setEnabled(false);
        ui.label("LC_XP" + std::to_string(i), box, kTop, {x, y - 108}, {110, 30}, "", 20, kDim);
    }
    // One pill holds both figures: XP in the left half, coins from 276 onwards.
    GameObject& earned = ui.rect("LC_Figures", box, kCentre, {0, -40}, {520, 70});
    ui.image(earned, sprite::kPill, kShade, false);
    ui.label("LC_XPLabel", earned, kLeft, {24, 0}, {60, 50}, "XP", 28, kGold, TextAnchor::MiddleLeft);
    ui.label("LC_XPEarned", earned, kLeft, {84, 0}, {160, 56}, "", 34, kWhite, TextAnchor::MiddleLeft);
    ui.picture("LC_CoinIcon", earned, kLeft, {276, 0}, {50, 50}, sprite::kCoin, kGold);
    ui.label("LC_RewardEarned", earned, kLeft, {336, 0}, {170, 56}, "", 34, kWhite, TextAnchor::MiddleLeft);
    ui.label("LC_SaveNotice", box, kCentre, {0, -100}, {700, 36}, "", 22, {1, 0.55f, 0.45f, 1});
    ui.buttonRow(box, {{"Home", sprite::kHome, "HOME", kBlue},
                       {"Retry", sprite::kRetry, "RETRY", kOrange},
                       {"NextLevel", sprite::kNext, "NEXT", kGreen},
                       {"MoreGames", sprite::kMore, "MORE", kBlue}});
}

void levelFailedPanel(UiKit& ui, engine::Transform* parent) {
    GameObject& panel = ui.canvas("LevelFailed", parent, 12, false);
    panel.addComponent<ButtonAnims>();
    GameObject& box = ui.popupBox(panel, "LEVEL FAILED", kRed, {680, 480});
    // The box already carries the fixed heading "LEVEL FAILED"; this second line starts empty.
    ui.label("LF_Title", box, kCentre, {0, 74}, {560, 70}, "", 48, {1, 0.55f, 0.45f, 1});
    ui.label("LF_LevelNo", box, kCentre, {0, 14}, {500, 50}, "Level", 32, kDim);
    ui.buttonRow(box, {{"Home", sprite::kHome, "HOME", kBlue},
                       {"Retry", sprite::kRetry, "RETRY", kOrange},
                       {"MoreGames", sprite::kMore, "MORE", kBlue}});
    restartFromStationButton(ui, box, 152);
}

}  // namespace

// The kit lives for this call only, while what it creates stays with the scene. Nothing looks for
// an earlier screen, so a second call would build a second set under the same parent.
void buildGameplayHud(engine::Scene& scene, engine::Transform* parent, DrivingSession& session) {
    UiKit ui(scene);
    headUpDisplay(ui, parent, session);
    pausePanel(ui, parent);
    levelCompletePanel(ui, parent);
    levelFailedPanel(ui, parent);
}

}  // namespace railhop::content
