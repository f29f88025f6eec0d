/*
 * Builds the advertisement card as a small tree: a root canvas, a panel over the whole of it that
 * takes the tap, and three centred texts on the panel. Places are given as fractions of the
 * parent, so the layout follows the screen's size. The card does not close itself; a tap runs
 * onTap, and the caller uses the returned root to remove it.
 */
#include "game/services/ad_card.h"

#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace railhop {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Runtime;
using engine::Vec2;

// With no size delta and no offset, the anchors alone fix the rectangle: {0.1, 0.72} to {0.9,
// 0.86} covers 80% of the parent's width and 14% of its height.
RectTransform& stretch(GameObject& object, Vec2 anchorMin, Vec2 anchorMax) {
    auto& r = object.addComponent<RectTransform>();
    r.setAnchors(anchorMin, anchorMax);
    r.setSizeDelta({0, 0});
    r.setAnchoredPosition({0, 0});
    return r;
}

void text(Runtime& runtime, GameObject& parent, const char* name, const std::string& words, Vec2 anchorMin,
          Vec2 anchorMax, int fontSize, const Color& color) {
    GameObject& o = runtime.createObject(name, &parent.transform());
    stretch(o, anchorMin, anchorMax);
    auto& t = o.addComponent<engine::UiText>();
    t.text = words;
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = engine::TextAnchor::MiddleCenter;
    // Leaves taps on the words to the panel, where the AdCard handler sits.
    t.raycastTarget = false;
}

}  // namespace

GameObject& AdCard::build(Runtime& runtime, int sortOrder, const Texts& texts, std::function<void()> onTap) {
    GameObject& root = runtime.createObject("AdCanvas");
    // A scene change must not take the card away while its owner still waits for the tap.
    root.keepAcrossLoads();
    root.addComponent<engine::Canvas>().sortOrder = sortOrder;

    GameObject& card = runtime.createObject("AdCard", &root.transform());
    stretch(card, {0, 0}, {1, 1});
    card.addComponent<engine::UiImage>().color = {0.06f, 0.09f, 0.14f, 0.97f};
    card.addComponent<AdCard>().onTap = std::move(onTap);

    const Color light{0.95f, 0.95f, 0.9f, 1};
    text(runtime, card, "AdCardHeading", texts.heading, {0.1f, 0.72f}, {0.9f, 0.86f}, 56, {1.0f, 0.78f, 0.25f, 1});
    text(runtime, card, "AdCardTip", texts.tip, {0.1f, 0.32f}, {0.9f, 0.68f}, 36, light);
    text(runtime, card, "AdCardHint", texts.hint, {0.1f, 0.08f}, {0.9f, 0.18f}, 24, {0.7f, 0.72f, 0.75f, 1});
    return root;
}

}  // namespace railhop
