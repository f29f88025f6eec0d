// The showroom's HUD, laid out on the 1280 x 800 reference canvas.
#include <utility>

#include "content/art/ui_art.h"
#include "content/showroom/showroom_driver.h"
#include "content/showroom/showroom_hud.h"
#include "content/showroom/showroom_parts.h"
#include "content/showroom/slider_spring_back.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/visuals/fps_display.h"

namespace railhop::content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::UiImage;
using engine::UiText;
using engine::Vec2;

constexpr Color kPanel{0.08f, 0.1f, 0.15f, 0.78f};
constexpr Color kShadowTint{0, 0, 0, 0.35f};
constexpr Color kWhite{1, 1, 1, 1};

// A rectangle pinned by its centre to a point of its parent (0..1 each way).
GameObject& box(engine::Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 position,
                Vec2 size) {
    // Both anchors are the same point, so the size is the full width and height, and the position
    // is an offset from that point. Anchor (1, 1) with position (-62, -62) puts the centre 62
    // units in from the top right corner.
    GameObject& o = scene.createObject(name, &parent.transform());
    auto& r = o.addComponent<engine::RectTransform>();
    r.setAnchors(anchor, anchor);
    r.setSizeDelta(size);
    r.setAnchoredPosition(position);
    return o;
}

UiImage& picture(GameObject& o, const char* sprite, Color color, bool hit = true) {
    auto& image = o.addComponent<UiImage>();
    // A null sprite becomes an empty name, because a std::string must not be made from a null
    // pointer. Callers pass null for plain coloured rectangles.
    image.sprite = sprite ? sprite : "";
    image.color = color;
    image.raycastTarget = hit;
    return image;
}

UiText& words(engine::Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size,
              const std::string& text, int fontSize, TextAnchor alignment = TextAnchor::MiddleCenter,
              Color color = kWhite) {
    // The text gets its own box and is never a raycast target, so a label laid over a widget
    // doesn't take the pointer from it.
    auto& t = box(scene, name, parent, anchor, position, size).addComponent<UiText>();
    t.text = text;
    t.fontSize = fontSize;
    t.alignment = alignment;
    t.color = color;
    t.raycastTarget = false;
    return t;
}

// A soft shadow under where a widget of that size will go.
void shadow(engine::Scene& scene, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size) {
    // The shadow reaches 13 units past each side and sits 5 lower: a 76 unit button gets one of
    // 102. It is a sibling of the widget, not a child, so it has to be made first to lie
    // underneath.
    picture(box(scene, "Shadow", parent, anchor, position + Vec2(0, -5), size + Vec2(26, 26)), sprites::kShadow,
            kShadowTint, false);
}

// A rounded button with an icon, whose clicks go to the HUD by its name.
engine::Button& button(engine::Scene& scene, ShowroomHud& hud, const std::string& name, GameObject& parent, Vec2 anchor,
                       Vec2 position, float size, Color background, const char* icon, UiImage** iconImage = nullptr) {
    shadow(scene, parent, anchor, position, {size, size});
    GameObject& o = box(scene, name, parent, anchor, position, {size, size});
    // This background is the part that takes the pointer; the icon above it is made with hit off,
    // so that it doesn't get in the way.
    picture(o, sprites::kRounded, background);
    auto& b = o.addComponent<engine::Button>();
    // The object's name does double duty: the HUD's OnButtonClick() compares against it, so
    // renaming a button here cuts it off from its action.
    engine::bindClick(b, hud);
    UiImage& i = picture(box(scene, "Icon", o, {0.5f, 0.5f}, {0, 0}, Vec2(size * 0.58f)), icon, kWhite, false);
    // Handed back only on request, for icons that the HUD dims later to show that something is
    // switched off.
    if (iconImage) *iconImage = &i;
    return b;
}

engine::Slider& slider(engine::Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 position,
                       Vec2 size, engine::Slider::Direction direction, float min, float max, Vec2 handle,
                       const Color* fill) {
    shadow(scene, parent, anchor, position, size);
    GameObject& o = box(scene, name, parent, anchor, position, size);
    picture(o, sprites::kRounded, kPanel);
    auto& s = o.addComponent<engine::Slider>();
    s.setDirection(direction);
    // The range goes in before the starting value is set at the end, so that value is judged
    // against the right limits.
    s.setRange(min, max);
    const bool upright = direction == engine::Slider::Direction::BottomToTop;
    if (fill) {
        // Stretched along the slider up to the value, inset across it.
        GameObject& f = box(scene, "Fill", o, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto& r = *f.getComponent<engine::RectTransform>();
        r.setAnchors(upright ? Vec2(0, 0) : Vec2(0, 0), upright ? Vec2(1, 0) : Vec2(0, 1));
        // Takes 14 units off the width when upright, 7 on each side: a 58 wide slider gets a 44
        // wide fill. The 0 along the slider adds nothing to the length that the anchors give.
        r.setSizeDelta(upright ? Vec2(-14, 0) : Vec2(0, -14));
        r.setAnchoredPosition({0, 0});
        picture(f, sprites::kRounded, *fill, false);
        s.setFillRect(&r);
    }
    GameObject& h = box(scene, "Handle", o, {0.5f, 0.5f}, {0, 0}, handle);
    // Neither the handle nor its grip is a raycast target, so the slider's own panel receives the
    // drag.
    picture(h, sprites::kRounded, kWhite, false);
    picture(box(scene, "Grip", h, {0.5f, 0.5f}, {0, 0}, upright ? Vec2(handle.x * 0.5f, 4) : Vec2(4, handle.y * 0.5f)),
            nullptr, {0.55f, 0.6f, 0.68f, 1}, false);
    s.setHandleRect(h.getComponent<engine::RectTransform>());
    // A range that reaches below zero starts at 0, so the junction's -1 to 1 rests in the middle.
    // Other ranges start at their lower end, so the throttle begins closed.
    s.setValue(min < 0 ? 0 : min);
    return s;
}

}  // namespace

// Expects the train, the cameras and the lamps to be in the world already. It fills the
// ShowroomHud with pointers to the widgets as it makes them, and links back the other way once, by
// giving the train its throttle.
void buildHud(engine::Scene& scene, ShowroomWorld& world) {
    // The controller sits on its own object outside the canvas, so it keeps updating when it
    // switches the welcome card off.
    GameObject& root = scene.createObject("ShowroomHud");
    auto& hud = root.addComponent<ShowroomHud>();
    root.addComponent<FPSDisplay>();
    hud.train = world.train;
    hud.camera = world.camera;
    // The lists are copied, so a lamp added to the world after this point would not follow the
    // HUD's light switch.
    hud.lamps = world.lamps;
    hud.lampGlass = world.lampGlass;

    GameObject& canvas = scene.createObject("HUD");
    canvas.addComponent<engine::Canvas>();

    // Top middle: the title and how far round the lap the train is.
    words(scene, "Title", canvas, {0.5f, 1}, {0, -38}, {600, 40}, "Railhop Showroom", 30);
    picture(box(scene, "LapTrack", canvas, {0.5f, 1}, {0, -72}, {320, 12}), sprites::kRounded, kPanel, false);
    // Has the same place and size as the track made just before it, and covers it as far as the
    // fill amount reaches.
    hud.lapBar = &picture(box(scene, "LapBar", canvas, {0.5f, 1}, {0, -72}, {320, 12}), nullptr, {0.4f, 0.85f, 0.8f, 1}, false);
    hud.lapBar->fillMethod = engine::FillMethod::Horizontal;

    // Top left: stars and coins.
    shadow(scene, canvas, {0, 1}, {170, -78}, {300, 64});
    GameObject& stats = box(scene, "Stats", canvas, {0, 1}, {170, -78}, {300, 64});
    picture(stats, sprites::kRounded, kPanel);
    for (int i = 0; i < 3; ++i) {
        // Centres fall at 38, 84 and 130, which leaves 6 units between the 40 wide stars. The
        // order matters, as the HUD lights them from the front of the list.
        hud.stars.push_back(&picture(box(scene, "Star" + std::to_string(i + 1), stats, {0, 0.5f}, {38.0f + 46 * static_cast<float>(i), 0}, {40, 40}),
                                     sprites::kStar, kWhite, false));
    }
    picture(box(scene, "Coin", stats, {0, 0.5f}, {190, 0}, {36, 36}), sprites::kCoin, {1.0f, 0.78f, 0.25f, 1}, false);
    hud.coinText = &words(scene, "Coins", stats, {0, 0.5f}, {250, 0}, {80, 40}, "0", 24, TextAnchor::MiddleLeft);

    // The map's place, which its camera follows, with a thin frame round it.
    GameObject& mapArea = box(scene, "MapArea", canvas, {0, 1}, {115, -235}, {190, 190});
    // box() gives every object a RectTransform, so this is not null. The HUD turns its screen
    // rectangle into the map camera's viewport.
    hud.mapArea = mapArea.getComponent<engine::RectTransform>();
    hud.map = world.map;
    const Color frame{1, 1, 1, 0.7f};
    // Four strips, 3 units thick. The area reaches 95 from its centre, so strips centred at 96
    // cover 94.5 to 97.5 and overlap its edge by half a unit, leaving no gap.
    for (const auto& [at, size] : {std::pair{Vec2(0, 96), Vec2(194, 3)}, std::pair{Vec2(0, -96), Vec2(194, 3)},
                                   std::pair{Vec2(-96, 0), Vec2(3, 195)}, std::pair{Vec2(96, 0), Vec2(3, 195)}}) {
        picture(box(scene, "MapFrame", mapArea, {0.5f, 0.5f}, at, size), nullptr, frame, false);
    }
    words(scene, "MapLabel", mapArea, {0.5f, 1}, {0, 12}, {190, 22}, "MAP", 14, TextAnchor::MiddleCenter, frame);

    // Top right: the small buttons, and one that can't be used.
    const Color dark{0.16f, 0.2f, 0.28f, 0.9f};
    // The row runs leftwards in steps of 90, which leaves 14 units between buttons 76 wide. The
    // next free place would be at -512.
    button(scene, hud, "CameraButton", canvas, {1, 1}, {-62, -62}, 76, dark, sprites::kCamera);
    button(scene, hud, "Light", canvas, {1, 1}, {-152, -62}, 76, dark, sprites::kLight, &hud.lightIcon);
    button(scene, hud, "Sound", canvas, {1, 1}, {-242, -62}, 76, dark, sprites::kSound, &hud.soundIcon);
    button(scene, hud, "PauseButton", canvas, {1, 1}, {-332, -62}, 76, dark, sprites::kPause);
    // Stays visible but is not interactable, and OnButtonClick() has no case for its name either.
    button(scene, hud, "Locked", canvas, {1, 1}, {-422, -62}, 76, dark, sprites::kLock).interactable = false;

    // Bottom left: horn, brake and reverse.
    hud.horn = &button(scene, hud, "Horn", canvas, {0, 0}, {95, 95}, 130, {0.96f, 0.62f, 0.14f, 0.95f}, sprites::kHorn);
    // The horn and the brake are kept as pointers because the HUD asks each frame whether they are
    // pressed. Reverse acts once per click, so its name is enough.
    hud.brake = &button(scene, hud, "Brake", canvas, {0, 0}, {250, 95}, 130, {0.86f, 0.22f, 0.2f, 0.95f}, sprites::kBrake);
    button(scene, hud, "Reverse", canvas, {0, 0}, {385, 80}, 96, {0.2f, 0.46f, 0.86f, 0.95f}, sprites::kReverse);

    // Right: the throttle, with its power read-out filling upwards beside it.
    const Color green{0.36f, 0.82f, 0.46f, 1};
    engine::Slider& throttle = slider(scene, "Accelerometer", canvas, {1, 0.5f}, {-72, -10}, {58, 420},
                                      engine::Slider::Direction::BottomToTop, 0, 1, {84, 40}, &green);
    words(scene, "ThrottleLabel", canvas, {1, 0.5f}, {-72, 252}, {160, 30}, "THROTTLE", 16);
    // The driver reads its demand straight from this slider; left null, the demand is 0 and the
    // train never pulls away.
    if (world.train) world.train->throttle = &throttle;

    // Bottom right: the speed gauge, filled round the clock.
    shadow(scene, canvas, {1, 0}, {-250, 115}, {170, 170});
    // Three discs stacked in order make a ring: a back of 170, the filled one of 150, and a face
    // of 118 that hides the middle. That leaves a band (150 - 118) / 2 = 16 units wide, and the
    // face must come after the fill.
    picture(box(scene, "GaugeBack", canvas, {1, 0}, {-250, 115}, {170, 170}), sprites::kDisc, kPanel, false);
    hud.speedGauge = &picture(box(scene, "SpeedGauge", canvas, {1, 0}, {-250, 115}, {150, 150}), sprites::kDisc,
                              {0.98f, 0.66f, 0.18f, 1}, false);
    hud.speedGauge->fillMethod = engine::FillMethod::Radial360;
    hud.speedGauge->setFillAmount(0);
    picture(box(scene, "GaugeFace", canvas, {1, 0}, {-250, 115}, {118, 118}), sprites::kDisc, {0.1f, 0.12f, 0.17f, 1}, false);
    // Made after the face so that it isn't hidden, and set 9 units above the gauge's centre to
    // leave room for the unit below.
    hud.speedText = &words(scene, "Speed", canvas, {1, 0}, {-250, 124}, {110, 50}, "0", 40);
    words(scene, "SpeedUnit", canvas, {1, 0}, {-250, 88}, {110, 24}, "km/h", 16, TextAnchor::MiddleCenter, {1, 1, 1, 0.7f});
    picture(box(scene, "PowerTrack", canvas, {1, 0}, {-140, 115}, {16, 150}), sprites::kRounded, kPanel, false);
    hud.powerBar = &picture(box(scene, "PowerBar", canvas, {1, 0}, {-140, 115}, {16, 150}), nullptr, green, false);
    hud.powerBar->fillMethod = engine::FillMethod::Vertical;
    // Starts empty. Without a train or its throttle the HUD doesn't touch the bar, so it would
    // stay that way.
    hud.powerBar->setFillAmount(0);

    // Bottom middle: the junction slider, which springs back when let go.
    engine::Slider& junction = slider(scene, "DirectionChangeSlider", canvas, {0.5f, 0}, {40, 62}, {360, 46},
                                      engine::Slider::Direction::LeftToRight, -1, 1, {76, 56}, nullptr);
    junction.gameObject().addComponent<SliderSpringBack>();
    hud.junction = &junction;
    // This text lasts only until the HUD's first update, which writes the side chosen, or
    // "JUNCTION" while the slider is within 0.1 of the middle.
    hud.junctionText = &words(scene, "JunctionLabel", canvas, {0.5f, 0}, {40, 112}, {360, 30}, "junction", 18);

    // The welcome card: its group's alpha fades it out.
    GameObject& card = box(scene, "Welcome", canvas, {0.5f, 1}, {0, -175}, {860, 136});
    // One alpha for the card and the texts on it, so the HUD fades a single value instead of each
    // part.
    hud.welcome = &card.addComponent<engine::CanvasGroup>();
    picture(card, sprites::kRounded, {0.06f, 0.08f, 0.12f, 0.85f});
    words(scene, "WelcomeTitle", card, {0.5f, 1}, {0, -28}, {820, 36}, "Welcome to the showroom", 24);
    // Left empty here, because the HUD's start() writes the text, including the key bindings it
    // finds at that time.
    hud.welcomeText = &words(scene, "WelcomeText", card, {0.5f, 0.5f}, {0, -16}, {820, 84}, "", 15,
                             TextAnchor::MiddleCenter, {0.85f, 0.9f, 1, 1});

    // The horn on the locomotive.
    auto* audio = scene.runtime().system<engine::AudioSystem>();
    // The horn is optional: without an audio system, a locomotive or the clip, hornSound stays
    // null and the HUD skips it.
    if (audio && world.locomotive) {
        if (auto clip = audio->clip("horn")) {
            auto& horn = world.locomotive->addComponent<engine::AudioSource>();
            horn.setClip(std::move(clip));
            // Looped so that it sounds for as long as the button is held; the HUD ends it with
            // stop() on release or pause.
            horn.setLoop(true);
            hud.hornSound = &horn;
        }
    }
}

}  // namespace railhop::content
