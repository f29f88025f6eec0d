/*
 * Builds the scene where the player looks over the trains and picks or buys one. The shipped train
 * data feeds both the yard's models and the handler's texts, and the rest of the code creates
 * objects and hands the handler pointers to them. The yard must exist before the camera, which
 * starts at its overview point, and the page's object before the UI, which hangs under it. The
 * page starts inactive, and the handler holds it along with the UI's animations and the camera's
 * flight.
 */
#include <optional>
#include <string>
#include <vector>

#include "content/data/content_library.h"
#include "content/data/data_error.h"
#include "content/frontend/fade_panel.h"
#include "content/frontend/front_end_scenes.h"
#include "content/frontend/train_yard.h"
#include "content/sounds/scene_sounds.h"
#include "content/sprites/game_sprites.h"
#include "content/ui/ui_kit.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/frontend/train_selection_camera.h"
#include "game/frontend/train_selection_handler.h"
#include "game/services/button_anims.h"
#include "game/services/gui_click_event.h"
#include "game/services/move_ui_base.h"

namespace railhop::content {
namespace {

using engine::GameObject;
using engine::TextAnchor;
using namespace ui;

// The shipped trains, read once a run; none, and the fault in the log, when
// the file is broken: the page then still offers Back and Play.
const std::vector<TrainPlan>& shippedTrains() {
    // Filled by the first call and kept for the whole run. The empty list after an error is kept
    // too, so the fault is logged once and the data is not tried again.
    static const std::vector<TrainPlan> trains = []() -> std::vector<TrainPlan> {
        try {
            for (const DataFile& f : embeddedDataFiles()) {
                if (f.name == kTrainsFile) return parseTrains(f.text, f.name);
            }
            // Thrown to the handler just below, so that a missing file is reported in the same way
            // as a broken one.
            throw DataError(std::string(kTrainsFile), 0, 0, "is missing");
        } catch (const DataError& e) {
            engine::logError("Content error: {}; the train selection has no trains to show", e.what());
            return {};
        }
    }();
    return trains;
}

engine::UiImage* imageOf(GameObject& o) { return o.getComponent<engine::UiImage>(); }

// The object must carry a Button; the pointer is used unchecked.
void bind(GameObject& o, TrainSelectionHandler& handler) {
    engine::bindClick(*o.getComponent<engine::Button>(), handler);
}

// The camera starts over the yard and flies to the train shown.
TrainSelectionCamera& camera(engine::Scene& scene, const TrainYard& yard) {
    GameObject& eye = scene.createObject("Main Camera");
    eye.setTag("MainCamera");
    // Position and aim come from the yard, so the yard has to be built before this is called.
    eye.transform().setPosition(yard.overview->position());
    eye.transform().lookAt({0, 0, -10});
    engine::Camera& cam = eye.addComponent<engine::Camera>();
    cam.clearFlags = engine::CameraClear::Sky;
    cam.fieldOfView = 40;
    cam.nearClip = 0.3f;
    cam.farClip = 800;
    TrainSelectionCamera& flight = eye.addComponent<TrainSelectionCamera>();
    // The same overview point is given to the flight as well as being the starting place.
    flight._StaticPos = yard.overview;
    flight.rotationDamping = 4;
    return flight;
}

// A dark pill with an icon and a count in it, at the top right.
GameObject& counter(UiKit& kit, GameObject& ui, const std::string& name, float y, float width, const char* icon) {
    GameObject& pill = kit.rect(name + "Panel", ui, kTopRight, {-24, y}, {width, 66});
    kit.image(pill, sprite::kPill, kShade, false);
    kit.picture(name + "Icon", pill, kLeft, {14, 0}, {46, 46}, icon, kGold);
    kit.pops(pill, 0.05f);
    // Returns the number's label and not the pill, because the caller needs the text to update.
    // The label starts at 70, past the icon, and ends 16 short of the right edge: a pill of 300
    // leaves 214 for the digits.
    return kit.label(name, pill, kLeft, {70, 0}, {width - 86, 56}, "0", 34, kWhite, TextAnchor::MiddleLeft);
}

void topBar(UiKit& kit, GameObject& ui, TrainSelectionHandler& h) {
    GameObject& back = kit.roundButton("Back", ui, kTopLeft, {24, -22}, 86, sprite::kHome, kGrey);
    bind(back, h);
    GameObject& title = kit.rect("TitleBanner", ui, kTop, {0, -24}, {520, 64});
    kit.image(title, sprite::kPill, kShade, false);
    kit.label("Title", title, kCentre, {0, 0}, {500, 56}, "CHOOSE YOUR TRAIN", 34, kGold);
    kit.pops(title, 0);
    // Wide enough for the largest balance the store can hold.
    h._tAvaliableCoinCount = &textOf(counter(kit, ui, "CoinsCount", -22, 300, sprite::kCoin));
    // The coin pill reaches from 22 to 88 below the top edge, so 98 leaves a gap of 10.
    h._tAvaliableStarCount = &textOf(counter(kit, ui, "StarsCount", -98, 170, sprite::kStar));
}

// Bottom left: the train's name and what it is.
void infoPanel(UiKit& kit, GameObject& ui, TrainSelectionHandler& h) {
    GameObject& panel = kit.rect("TrainInfo", ui, kBottomLeft, {28, 28}, {480, 250});
    kit.image(panel, sprite::kPanel, kShade, false);
    kit.pops(panel, 0);
    // Created empty, like the values below; the handler gets the text pointers and also holds the
    // lists of what to write.
    h.Train_name_txt =
        &textOf(kit.label("TrainName", panel, kTopLeft, {26, -14}, {440, 62}, "", 42, kGold, TextAnchor::MiddleLeft));
    // Each row carries the address of the handler's field for it, so the loop can create the label
    // and store its text in one step. A new fact needs a row here and a list in fillTexts.
    const struct {
        const char* caption;
        const char* name;
        engine::UiText** text;
    } rows[] = {{"POWER TYPE", "TrainPowerType", &h.Train_pType_txt},
                {"GAUGE", "TrainGauge", &h.Train_Guage_txt},
                {"POWER", "TrainPower", &h.Train_pOut_txt}};
    // Rows lie at -88, -138 and -188; the last one ends 232 down in a panel 250 high, so a fourth
    // would not fit.
    float y = -88;
    for (const auto& row : rows) {
        kit.label(std::string(row.name) + "Label", panel, kTopLeft, {28, y}, {190, 44}, row.caption, 22, kDim,
                  TextAnchor::MiddleLeft);
        *row.text = &textOf(kit.label(row.name, panel, kTopLeft, {220, y}, {236, 44}, "", 30, kWhite,
                                     TextAnchor::MiddleLeft));
        y -= 50;
    }
}

// The arrows at the sides, and Play or Buy with the price over it at the bottom right.
void controls(UiKit& kit, GameObject& ui, TrainSelectionHandler& h) {
    // Mirrored offsets from the left and right edges keep the arrows level at mid-height whatever
    // the canvas's width.
    GameObject& prev = kit.roundButton("Prev", ui, kLeft, {28, 0}, 104, sprite::kArrowLeft, kBlue);
    GameObject& next = kit.roundButton("Next", ui, kRight, {-28, 0}, 104, sprite::kArrowRight, kBlue);
    for (GameObject* arrow : {&prev, &next}) {
        bind(*arrow, h);
        kit.pops(*arrow, 0.1f);
    }
    h._PrevButton = imageOf(prev);
    h._NextButton = imageOf(next);

    // Play and Buy have the same corner, offset and size, so one covers the other when both are
    // showing. The handler is given both images to tell them apart.
    GameObject& play = kit.barButton("Play", ui, kBottomRight, {-28, 28}, {300, 96}, "PLAY", kGreen);
    GameObject& buy = kit.barButton("Buy", ui, kBottomRight, {-28, 28}, {300, 96}, "BUY", kOrange);
    for (GameObject* button : {&play, &buy}) {
        bind(*button, h);
        kit.pops(*button, 0.15f);
    }
    h._gPlayButton = imageOf(play);
    h._gBuyButton = imageOf(buy);

    // Sits above the button: that one spans 28 to 124 from the bottom, and the tag starts at 138.
    GameObject& tag = kit.rect("PriceTag", ui, kBottomRight, {-28, 138}, {300, 72});
    h._gPriceTag = &kit.image(tag, sprite::kPill, kShade, false);
    kit.picture("PriceTagCoin", tag, kLeft, {20, 0}, {50, 50}, sprite::kCoin, kGold);
    h._tTrainCost =
        &textOf(kit.label("TrainCost", tag, kLeft, {84, 0}, {196, 60}, "", 38, kGold, TextAnchor::MiddleLeft));
    kit.pops(tag, 0.15f);
}

// Fills five parallel lists in which one index means one train. Each train must add exactly one
// entry to each list, empty or not, or the later trains would show another's facts. With no trains
// the lists stay empty.
void fillTexts(TrainSelectionHandler& h, const std::vector<TrainPlan>& trains) {
    for (const TrainPlan& t : trains) {
        h.Train_names.push_back(t.name);
        h.Train_ptype.emplace_back(powerTypeName(t.power));
        h.Train_Guage.push_back(t.gauge);
        h.Train_pOut.push_back(t.powerOutput);
        h.Train_priceTag.push_back(t.priceTag);
    }
}

}  // namespace

void buildTrainSelectionScene(engine::Scene& scene) {
    // Comes first, because the page and its buttons are made from these sprites by name.
    ensureGameSprites(scene.runtime());
    const std::vector<TrainPlan>& trains = shippedTrains();
    TrainSelectionHandler& handler =
        scene.createObject("TrainSelectionHandler").addComponent<TrainSelectionHandler>();
    fillTexts(handler, trains);
    addSceneSounds(scene);
    scene.createObject("GUIClickEvent").addComponent<GUIClickEvent>();

    // Uses the same list in the same run as fillTexts, so the models and the texts describe the
    // same trains.
    const TrainYard yard = buildTrainYard(scene, trains);
    handler._selectionTrainScrs = yard.trains;
    handler._centerPos = yard.turntableCentre;
    handler._CenterRotatingBase = yard.turntableBase;
    TrainSelectionCamera& flight = camera(scene, yard);
    handler._cameraScr = &flight;

    UiKit kit(scene);
    // Set before the bars and controls are built, as it affects what the kit makes from then on.
    kit.focusable = true;
    GameObject& page = scene.createObject("TrainSelectionPage");
    // Switched off before anything is put under it, so the UI is built out of sight.
    page.setActive(false);
    handler._trainselectionpage = &page;
    GameObject& ui = kit.canvas("TrainSelectionUI", &page.transform(), 0, false);
    handler._TrainSelectionUI = &ui.addComponent<ButtonAnims>();
    topBar(kit, ui, handler);
    infoPanel(kit, ui, handler);
    controls(kit, ui, handler);
    // Longer than Play's wait, so that the next scene comes while it is still dark.
    flight._FadeAnimation =
        &fadePanel(kit, {0.05f, 0.07f, 0.14f, 1}, TrainSelectionHandler::kPlayDelay + 0.1f, engine::Ease::EaseInOutQuad);
    kit.focusRing();
}

}  // namespace railhop::content
