/*
 * Assembles the level selection screen: the map with its markers and gate locks, the camera over
 * it, three UI panels and the fade. buildLevelSelectionScene creates the LevelSelectionHandler
 * first, and the build functions then store pointers to their objects in it, which makes the
 * handler the hub of the scene. The markers' facts come from the level plans, the camera's
 * starting point from the saved progress. Order matters: the camera needs the finished map's
 * limits, and buttons can be bound once the panels exist.
 */
#include <algorithm>
#include <array>
#include <numeric>

#include "content/data/content_library.h"
#include "content/data/data_error.h"
#include "content/frontend/fade_panel.h"
#include "content/frontend/front_end_scenes.h"
#include "content/frontend/level_map_art.h"
#include "content/frontend/level_map_ground.h"
#include "content/frontend/pictures.h"
#include "content/sounds/scene_sounds.h"
#include "content/sprites/game_sprites.h"
#include "content/ui/ui_kit.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/focus/focus_navigator.h"
#include "engine/focus/focusable.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/global_variables.h"
#include "game/core/saved_progress.h"
#include "game/frontend/gate_lock_look.h"
#include "game/frontend/level_details_in_level_selection.h"
#include "game/frontend/level_marker_star.h"
#include "game/frontend/level_selection_camera.h"
#include "game/frontend/level_selection_handler.h"
#include "game/services/button_anims.h"
#include "game/services/gui_click_event.h"
#include "game/services/move_ui_base.h"

namespace railhop::content {
namespace {

using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using engine::Vec3;
using namespace ui;

// Must match the number of places levelMarkerPlaces returns, because the markers index that list
// by level - 1.
constexpr int kLevels = 50;
// The markers at z = 0 are 20 away and the ground at z = 6 is 26 away, both between the clip
// planes set in mapCamera.
constexpr float kCameraZ = -20;
constexpr float kMarkerSize = 1.5f;
constexpr float kDigitAdvance = 0.34f;
// Depths on the map, nearer the camera first: numbers and stars, their
// backing, markers and locks, the ground.
constexpr float kNumberZ = -1, kBackingZ = -0.5f, kGroundZ = 6;
// The map's container rests here once the entry's redraw has slid it a step
// (with four levels or more open).
constexpr float kSettledMapX = -LevelSelectionHandler::kMapStep;

// What a marker shows of its level, from the level's plan; a level with no
// plan yet has none.
struct MarkerFacts {
    int stops = 0;
    int seconds = 0;
    int xp = 0;
    // Tells a level without a plan from one whose figures happen to be zero; it becomes
    // mb_IsPlayable on the marker.
    bool planned = false;
};

// Read once for the run: the plans do not change while the game runs.
const std::array<MarkerFacts, kLevels>& markerFacts() {
    // The lambda runs on the first call and its result is kept. A DataError is caught inside it,
    // so the initialisation still completes and a failed load is not tried again; levels not
    // filled in by then keep their zeros and planned = false.
    static const std::array<MarkerFacts, kLevels> facts = [] {
        std::array<MarkerFacts, kLevels> all{};
        try {
            for (const LevelPlan& plan : loadContent(embeddedDataFiles()).levels) {
                // Guards the array index: level 1 goes to slot 0 and level 50 to slot 49, and a
                // number outside that range is passed over. If two plans share a number, the later
                // one wins.
                if (plan.level < 1 || plan.level > kLevels) continue;
                // The time limit is the sum of the legs: 40, 35 and 50 seconds give 125.
                all[static_cast<size_t>(plan.level - 1)] = {
                    plan.stops(), std::accumulate(plan.legSeconds.begin(), plan.legSeconds.end(), 0), plan.maxXp,
                    true};
            }
        } catch (const DataError& e) {
            engine::logError("Content error: {}; the level map shows no level as ready", e.what());
        }
        return all;
    }();
    return facts;
}

// The highest level the player has reached, as far as the store says.
int frontier(engine::Runtime& runtime) {
    auto* prefs = runtime.system<engine::Preferences>();
    // Without a preference system the player counts as being at level 1.
    if (!prefs) return 1;
    const engine::PreferenceStore& store = prefs->store();
    // Two stored keys can tell how far the player is, and the larger counts. A missing second key
    // reads as 0, which loses to the first one's default of 1.
    const int reached =
        std::max(store.getInt(GlobalVariables::sTotalUnlockedLevels, 1), store.getInt(kTotalLevelsToUnlockKey, 0));
    // mapCamera uses the result minus one as an index into the places, so a stored 0 has to become
    // 1 and a stored 73 has to become 50.
    return std::clamp(reached, 1, kLevels);
}

// The position is relative to the parent, so a marker's children move with it, and a lower z
// brings them nearer the camera. The object is returned so that callers can add further
// components.
GameObject& sprite(engine::Scene& scene, const std::string& name, GameObject& parent, Vec3 at, Vec2 size,
                   const std::string& picture, const engine::Color& colour = kWhite) {
    GameObject& o = scene.createObject(name, &parent.transform());
    o.transform().setLocalPosition(at);
    auto& look = o.addComponent<engine::SpriteRenderer>();
    look.sprite = picture;
    look.size = size;
    look.color = colour;
    return o;
}

// A marker: the face the handler switches, the collider the press finds,
// the level's facts; under it, switched on as the level opens, its three
// stars (first, as the handler counts them), their backing and the number.
GameObject& marker(engine::Scene& scene, GameObject& markers, int level, Vec2 at) {
    const std::string name = "Level" + std::to_string(level);
    // The children's names say whose they are without the word the press test looks for.
    const std::string part = "L" + std::to_string(level);
    // The face starts out locked whatever the saved progress says; the handler is given both faces
    // in _sprites.
    GameObject& m = sprite(scene, name, markers, {at.x, at.y, 0}, {kMarkerSize, kMarkerSize}, map_art::kMarkerLocked);
    m.addComponent<engine::BoxCollider>(Vec3(kMarkerSize, kMarkerSize, 0.4f));
    const MarkerFacts& facts = markerFacts()[static_cast<size_t>(level - 1)];
    auto& details = m.addComponent<LevelDetailsInLevelSelection>();
    details.mi_StopsCount = facts.stops;
    details.mi_TimerCountinSec = facts.seconds;
    details.mi_XPTotal = facts.xp;
    details.mb_IsPlayable = facts.planned;
    m.addComponent<engine::Focusable>().worldSize = 118;
    // k = 0, 1, 2 gives x = -0.52, 0 and 0.52, with the middle star 0.08 lower. Anything new under
    // the marker belongs after this loop, or the stars are no longer its first children.
    for (int k = 0; k < 3; ++k) {
        const float x = 0.52f * static_cast<float>(k - 1);
        GameObject& star = sprite(scene, part + "Star" + std::to_string(k + 1), m,
                                  {x, k == 1 ? -1.13f : -1.05f, kNumberZ}, {0.5f, 0.5f}, sprite::kStarSlot);
        auto& look = star.addComponent<LevelMarkerStar>();
        look.level = level;
        look.index = k;
        look.earnedSprite = sprite::kStar;
        look.emptySprite = sprite::kStarSlot;
        look.earnedColor = kGold;
        look.emptyColor = {1, 1, 1, 0.7f};
        star.setActive(false);
    }
    // At z = -0.5 the pill lies between the stars at -1 and the marker's face at 0. It starts
    // hidden, as the stars do.
    sprite(scene, part + "StarsBacking", m, {0, -1.08f, kBackingZ}, {1.75f, 0.6f}, sprite::kPill,
           {0.04f, 0.06f, 0.12f, 0.6f})
        .setActive(false);
    GameObject& number = scene.createObject(part + "Number", &m.transform());
    number.transform().setLocalPosition({0, 0.02f, kNumberZ});
    const std::string digits = std::to_string(level);
    for (size_t d = 0; d < digits.size(); ++d) {
        // Centres the digits on the marker: for 12 the offsets are 0.34 * (0 - 0.5) = -0.17 and
        // 0.34 * (1 - 0.5) = 0.17, while a single digit sits at 0.
        const float x = kDigitAdvance * (static_cast<float>(d) - static_cast<float>(digits.size() - 1) / 2);
        sprite(scene, part + "Digit" + std::to_string(d + 1), number, {x, 0, 0}, {0.42f, 0.6f},
               markerDigit(digits[d] - '0'));
    }
    return m;
}

// A gate's lock stands on the line just before the gate's marker.
GameObject& gateLock(engine::Scene& scene, GameObject& markers, int gate, Vec2 before, Vec2 at) {
    // A little past halfway from the marker before to the gate's own: with stations 3.3 apart in x
    // the lock is 1.815 beyond the first. Its z of -0.3 puts it in front of both faces.
    const Vec2 place = before + (at - before) * 0.55f;
    GameObject& lock = sprite(scene, "Unlock" + std::to_string(gate), markers, {place.x, place.y + 0.15f, -0.3f},
                              {1.2f, 1.2f}, map_art::kGate);
    lock.addComponent<engine::BoxCollider>(Vec3(1.2f, 1.2f, 0.4f));
    lock.addComponent<engine::Focusable>().worldSize = 96;
    auto& look = lock.addComponent<GateLockLook>();
    look.gateLevel = gate;
    look.aheadColor = {0.62f, 0.65f, 0.72f, 0.9f};
    return lock;
}

// What the camera needs from the finished map. The limits are in world x and already allow for the
// settled position of the container.
struct Map {
    std::vector<Vec2> places;
    float leftLimit = 0;
    float rightLimit = 0;
};

// "Levels" (which the redraw slides) holds the ground and "LevelMarkers"
// (which goes while the gate popup is up).
Map buildMap(engine::Scene& scene, LevelSelectionHandler& handler) {
    // This one list feeds the ground, the markers and the camera, which is why the railway runs
    // through the markers. The limits stay zero until the end of the function.
    Map map{levelMarkerPlaces()};
    GameObject& levels = scene.createObject("Levels");
    buildLevelMapGround(scene, &levels.transform(), map.places, kGroundZ);
    // Beside the ground under Levels, not under the ground itself, so hiding it takes markers and
    // locks away and leaves the map in view.
    GameObject& markers = scene.createObject("LevelMarkers", &levels.transform());
    handler.AllLevels_obj = &markers;
    // Pushed in level order, so level n is at index n - 1 of _LevelsButton.
    for (int level = 1; level <= kLevels; ++level) {
        handler._LevelsButton.push_back(&marker(scene, markers, level, map.places[static_cast<size_t>(level - 1)]));
    }
    // A gate needs a station before it, so its level must be at least 2; for level 1 the index at
    // - 1 would wrap round. The locks enter disableObj in the order of kLevelGates.
    for (const LevelGate& gate : kLevelGates) {
        const auto at = static_cast<size_t>(gate.level - 1);
        handler.disableObj.push_back(&gateLock(scene, markers, gate.level, map.places[at - 1], map.places[at]));
    }
    // The drag reaches from the first station to the last, where the map settles.
    map.leftLimit = map.places.front().x + kSettledMapX + 5.5f;
    // With stations from 0 to 161.7 the camera's x ranges from 5.5 to 156.7, both shifted by
    // kSettledMapX.
    map.rightLimit = map.places.back().x + kSettledMapX - 5;
    return map;
}

// The camera looks along +Z at the map, starting over the player's progress.
LevelSelectionCamera& mapCamera(engine::Scene& scene, const Map& map) {
    const int reached = frontier(scene.runtime());
    // Aims at where the station will be after the redraw's slide, not at where it is while the
    // scene is being built.
    const float settled = reached >= 4 ? kSettledMapX : 0;
    // Two units past the player's station, kept inside the drag limits. Level 10 gives 29.7 + 2 =
    // 31.7 plus the shift; level 50 would give 163.7 and is held at 156.7 plus the shift.
    const float x =
        std::clamp(map.places[static_cast<size_t>(reached - 1)].x + settled + 2, map.leftLimit, map.rightLimit);
    GameObject& eye = scene.createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({x, 1, kCameraZ});
    engine::Camera& camera = eye.addComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = LevelSelectionCamera::kNormalSize;
    camera.nearClip = 1;
    // Far enough that the ground, one mesh whose middle may be far along the map, is never culled.
    camera.farClip = 400;
    camera.shadows = false;
    camera.clearFlags = engine::CameraClear::SolidColor;
    camera.clearColor = {0.08f, 0.19f, 0.35f, 1};
    // Starts at the camera's own position, so the two agree before the first drag.
    GameObject& handle = scene.createObject("DragHandle");
    handle.transform().setPosition({x, 1, kCameraZ});
    auto& c = eye.addComponent<LevelSelectionCamera>();
    c.newFieldOfView = LevelSelectionCamera::kNormalSize;
    c.dragObj = &handle.transform();
    c.LeftLimit = map.leftLimit;
    c.RightLimit = map.rightLimit;
    // _FadeAnimation and focus are still unset here; buildLevelSelectionScene fills them in once
    // the UI exists.
    return c;
}


// A shaded pill with an icon and a figure: the star total, the coins.
engine::UiText& tally(UiKit& kit, const std::string& name, GameObject& parent, Vec2 at, const char* icon) {
    GameObject& pill = kit.rect(name + "Pill", parent, kTopRight, at, {200, 66});
    kit.image(pill, sprite::kPill, kShade, false);
    kit.picture(name + "Icon", pill, kLeft, {12, 0}, {48, 48}, icon, kGold);
    kit.pops(pill, 0.05f);
    // The figure is the part the handler keeps a pointer to; the 0 stands until it is replaced.
    return textOf(kit.label(name, pill, kLeft, {68, 0}, {120, 56}, "0", 34, kWhite, TextAnchor::MiddleLeft));
}

// Returns the panel's ButtonAnims, which the caller both stores in the handler and uses as the
// root when it looks for buttons to bind.
ButtonAnims& pageUi(UiKit& kit, LevelSelectionHandler& handler) {
    GameObject& page = kit.canvas("LevelPageUI", nullptr, 5, false);
    auto& anims = page.addComponent<ButtonAnims>();
    GameObject& back = kit.roundButton("Back", page, kTopLeft, {24, -22}, 86, sprite::kArrowLeft, kGrey);
    kit.pops(back, 0);
    GameObject& title = kit.rect("LevelPageTitle", page, kTop, {0, -26}, {360, 70});
    kit.image(title, sprite::kPill, kShade, false);
    kit.label("LevelPageTitleText", title, kCentre, {0, 0}, {340, 56}, "CHOOSE A LEVEL", 32, kGold);
    kit.pops(title, 0);
    handler._CoinsText = &tally(kit, "CoinsText", page, {-24, -30}, sprite::kCoin);
    // The coins' pill is 200 wide and starts at -24, so -236 leaves a gap of 12 between the two.
    handler._StarsCount = &tally(kit, "StarsCount", page, {-236, -30}, sprite::kStar);
    GameObject& more = kit.roundButton("MoreGames", page, kBottomRight, {-24, 24}, 96, sprite::kMore, kBlue, "MORE");
    kit.pops(more, 0.1f);
    GameObject& hint = kit.rect("LevelPageHint", page, kBottomLeft, {24, 30}, {420, 50});
    kit.image(hint, sprite::kPill, kShade, false);
    kit.label("LevelPageHintText", hint, kCentre, {0, 0}, {400, 44}, "Drag the map, tap a station", 22, kDim);
    return anims;
}

// A caption and its value side by side on a shaded pill.
engine::UiText& fact(UiKit& kit, const std::string& name, GameObject& box, Vec2 at, const char* icon,
                     const std::string& caption) {
    GameObject& pill = kit.rect(name + "Pill", box, kTop, at, {260, 76});
    kit.image(pill, sprite::kPill, kShade, false);
    kit.picture(name + "Icon", pill, kLeft, {14, 0}, {48, 48}, icon, kGold);
    kit.label(name + "Caption", pill, kLeft, {70, 20}, {180, 24}, caption, 20, kDim, TextAnchor::MiddleLeft);
    // Starts empty and is returned for the handler to fill. It shares the caption's left edge at
    // 70 and sits 34 lower.
    return textOf(kit.label(name, pill, kLeft, {70, -14}, {180, 36}, "", 32, kWhite, TextAnchor::MiddleLeft));
}

// A framed picture with its caption under it.
engine::UiImage& framed(UiKit& kit, const std::string& name, GameObject& box, Vec2 at, const std::string& caption) {
    GameObject& frame = kit.rect(name + "Frame", box, kTop, at, {262, 162});
    kit.image(frame, sprite::kPanel, {0.02f, 0.03f, 0.07f, 0.8f}, false);
    GameObject& picture = kit.rect(name, frame, kCentre, {0, 0}, {246, 146});
    // No picture yet. The handler holds the train and theme pictures and gets a pointer to this
    // image.
    engine::UiImage& image = kit.image(picture, nullptr, kWhite, false);
    // The caption hangs on the box, not on the frame, hence at.x again. At 166 below the frame's
    // top it clears the frame, 162 high, by 4.
    kit.label(name + "Caption", box, kTop, {at.x, at.y - 166}, {262, 28}, caption, 20, kDim);
    return image;
}

// On the right, beside the marker the camera has zoomed onto.
ButtonAnims& detailsPopup(UiKit& kit, LevelSelectionHandler& handler) {
    GameObject& panel = kit.canvas("LevelDetailsPopUp", nullptr, 10, false);
    auto& anims = panel.addComponent<ButtonAnims>();
    GameObject& box = kit.rect("LevelDetailsBox", panel, kRight, {-40, -6}, {600, 660});
    // Opaque: the map's markers would show through.
    kit.image(box, sprite::kPanel, {kPanel.r, kPanel.g, kPanel.b, 1}, false);
    kit.pops(box, 0);
    GameObject& ribbon = kit.rect("LevelDetailsRibbon", box, kTop, {0, 46}, {420, 124});
    kit.image(ribbon, map_art::kRibbon, kOrange, false);
    kit.label("LevelCaption", ribbon, kCentre, {-50, 8}, {170, 60}, "LEVEL", 36, kWhite, TextAnchor::MiddleRight);
    // The number is a label of its own beside the word LEVEL, so it can change without touching
    // the caption.
    handler._LevelNo = &textOf(kit.label("LevelNo", ribbon, kCentre, {100, 8}, {120, 70}, "", 52, kWhite,
                                         TextAnchor::MiddleLeft));
    GameObject& close = kit.roundButton("Close", box, kTopRight, {18, 18}, 70, map_art::kClose, kRed);
    kit.pops(close, 0.1f);

    // Centres 280 apart with frames 262 wide leave 18 between the two pictures.
    handler._TrainSelected = &framed(kit, "TrainPicture", box, {-140, -96}, "YOUR TRAIN");
    handler._ThemeSelected = &framed(kit, "ThemePicture", box, {140, -96}, "THE LINE");

    handler._StopsText = &fact(kit, "StopsText", box, {-140, -310}, map_art::kStops, "STATION STOPS");
    handler._TimerText = &fact(kit, "TimerText", box, {140, -310}, sprite::kClock, "TIME LIMIT");
    kit.label("XPCaption", box, kTop, {0, -402}, {520, 28}, "XP FOR ONE, TWO AND THREE STARS", 20, kDim);
    // Addresses of the handler's three fields, so that the loop can fill them by index.
    engine::UiText** xp[] = {&handler._XP1, &handler._XP2, &handler._XP3};
    for (int k = 0; k < 3; ++k) {
        const float x = 176.0f * static_cast<float>(k - 1);
        GameObject& pill = kit.rect("XP" + std::to_string(k + 1) + "Pill", box, kTop, {x, -436}, {164, 84});
        kit.image(pill, sprite::kPill, kShade, false);
        // Pill k holds k + 1 stars centred on it: one at 0, two at -11 and 11, three at -22, 0 and
        // 22.
        for (int s = 0; s <= k; ++s) {
            const float sx = 22.0f * (static_cast<float>(s) - static_cast<float>(k) / 2);
            kit.picture("XP" + std::to_string(k + 1) + "Star" + std::to_string(s + 1), pill, kTop, {sx, -8},
                        {26, 26}, sprite::kStar, kGold);
        }
        *xp[k] = &textOf(kit.label("XP" + std::to_string(k + 1), pill, kBottom, {0, 6}, {150, 44}, "", 30, kWhite));
    }
    GameObject& play = kit.barButton("Play", box, kBottom, {0, 34}, {320, 86}, "PLAY", kGreen);
    // The pointer is used unchecked, so the button must have its Focusable by now.
    play.getComponent<engine::Focusable>()->first = true;
    kit.pops(play, 0.15f);
    handler._PlayButton = &play;
    // Takes the same place at the foot of the box as the Play button, so the two are not meant to
    // show together. This one starts hidden, and the handler gets pointers to both.
    GameObject& soon = kit.rect("ComingSoon", box, kBottom, {0, 26}, {440, 104});
    kit.image(soon, map_art::kRibbon, kRed, false);
    kit.label("ComingSoonText", soon, kCentre, {0, 10}, {380, 56}, "Coming soon", 38, kWhite);
    soon.setActive(false);
    handler._ComingSoon = &soon;
    return anims;
}

// A way in: the icon, the requirement and what the player has, its button.
engine::UiText& wayIn(UiKit& kit, GameObject& box, float x, const char* icon, const std::string& text,
                      const std::string& button, const std::string& caption, const engine::Color& colour,
                      bool first) {
    // text is used twice, as the name of the figures label and as the prefix for the icon and the
    // caption; button names the button's object.
    kit.picture(text + "Icon", box, kCentre, {x, 86}, {84, 84}, icon, kGold);
    kit.label(text + "Caption", box, kCentre, {x - 70, -10}, {150, 96}, "NEEDED\nYOU HAVE", 26, kDim,
              TextAnchor::MiddleRight);
    // Same y, height and font size as the caption on its left, so a value of two lines sets the
    // need beside NEEDED and the holding beside YOU HAVE.
    engine::UiText& figures =
        textOf(kit.label(text, box, kCentre, {x + 92, -10}, {170, 96}, "", 26, kWhite, TextAnchor::MiddleLeft));
    GameObject& b = kit.barButton(button, box, kCentre, {x, -122}, {290, 76}, caption, colour);
    b.getComponent<engine::Focusable>()->first = first;
    kit.pops(b, 0.12f);
    return figures;
}

ButtonAnims& gatePopup(UiKit& kit, LevelSelectionHandler& handler) {
    GameObject& panel = kit.canvas("UnlockUsingStarsPopUp", nullptr, 12, false);
    auto& anims = panel.addComponent<ButtonAnims>();
    GameObject& box = kit.popupBox(panel, "GATE AHEAD", kOrange, {780, 520});
    kit.label("UnlockHint", box, kTop, {0, -78}, {700, 36}, "Open the next level with your stars or with coins", 24,
              kWhite);
    // Two equal columns, 190 to either side of the middle; with buttons 290 wide that leaves 90
    // between them. The star button alone is marked as first.
    handler._StarReqText = &wayIn(kit, box, -190, sprite::kStar, "StarReqText", "UnlockUsingStars", "USE STARS",
                                  kOrange, true);
    handler._CoinReqText =
        &wayIn(kit, box, 190, sprite::kCoin, "CoinReqText", "UnlockUsingCoins", "PAY COINS", kGreen, false);
    kit.label("UnlockNote", box, kBottom, {0, 26}, {700, 30}, "Stars are counted, not spent; coins are paid", 20,
              kDim);
    GameObject& cancel = kit.roundButton("Cancel_star", box, kTopRight, {18, 18}, 70, map_art::kClose, kRed);
    kit.pops(cancel, 0.1f);
    return anims;
}

// Goes through the buttons that hang under the panels at this moment, so it has to run after the
// panels are complete. A button added later needs its own bindClick.
void bindButtons(const std::vector<ButtonAnims*>& panels, LevelSelectionHandler& handler) {
    for (ButtonAnims* panel : panels) {
        for (engine::Button* b : panel->gameObject().getComponentsInChildren<engine::Button>(true)) {
            engine::bindClick(*b, handler);
        }
    }
}

}  // namespace

void buildLevelSelectionScene(engine::Scene& scene) {
    engine::Runtime& runtime = scene.runtime();
    // Sprites, map art and pictures are prepared before the objects below refer to them by name.
    ensureGameSprites(runtime);
    ensureLevelMapArt(runtime);
    preparePictures(runtime);
    // The setting lies in the runtime's render system, not in the scene, and a runtime without one
    // is accepted.
    if (auto* render = runtime.system<engine::RenderSystem>()) render->settings().fog = false;

    auto& handler = scene.createObject("LevelSelectionHandler").addComponent<LevelSelectionHandler>();
    // The open face is at index 0 and the locked one at index 1.
    handler._sprites = {map_art::kMarkerOpen, map_art::kMarkerLocked};
    // Trains count from 1 but the list from 0, so train t is at index t - 1. The ten theme
    // pictures below count from 0 and keep their number.
    for (int train = 1; train <= GlobalVariables::iTotalTrainsAvalaiable; ++train) {
        handler._TrainTextures.push_back(trainPicture(train));
    }
    for (int picture = 0; picture < 10; ++picture) handler._ThemeTextures.push_back(themePicture(picture));
    addSceneSounds(scene);
    scene.createObject("GUIClickEvent").addComponent<GUIClickEvent>();

    // Comes before the camera, which takes its limits and the player's station from the map.
    const Map map = buildMap(scene, handler);
    handler._cameraScr = &mapCamera(scene, map);

    UiKit kit(scene);
    // Set before the first panel is built, because detailsPopup and wayIn use the Focusable of
    // their buttons straight away.
    kit.focusable = true;
    handler._LevelPageUI = &pageUi(kit, handler);
    handler._LevelDetailsPopUp = &detailsPopup(kit, handler);
    handler._UnlockUsingStarsPopUp = &gatePopup(kit, handler);
    // A little longer than the half second before the next scene loads, so that it is still black then.
    handler._cameraScr->_FadeAnimation = &fadePanel(kit, {0, 0, 0, 1}, 0.6f, engine::Ease::Linear);
    bindButtons({handler._LevelPageUI, handler._LevelDetailsPopUp, handler._UnlockUsingStarsPopUp}, handler);
    // The camera script was made before the UI, so the focus navigator is handed over here at the
    // end.
    handler._cameraScr->focus = kit.focusRing().getComponent<engine::FocusNavigator>();
}

}  // namespace railhop::content
