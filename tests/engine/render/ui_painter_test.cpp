/*
 * Drives the UI through whole runtime frames and checks the triangles that UiPainter leaves in the
 * overlay kept by NullRenderBackend. The fixture joins scripted input, UiSystem and RenderSystem,
 * and widget() and image() build elements under one canvas. After frame(), drawn() gathers the
 * batches of one texture into area, bounds and colour, so tests compare shapes and not pixels. Log
 * echo is off during a test and on again after it, because the log is shared by the whole program.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/render/font_atlas.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/ui_painter.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/gui.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"

namespace engine {
namespace {

struct Bounds2 {
    Vec2 min{1e9f}, max{-1e9f};
    Vec2 size() const { return max - min; }
};

// Everything the painter drew for one texture run, and where.
struct Drawn {
    // Three entries per triangle in index order, so a rectangle made of two triangles takes six.
    // Tests divide by six to count pieces.
    std::vector<OverlayVertex> corners;
    float area = 0;
    Bounds2 bounds;
    Color color;
};

class UiPainterTest : public ::testing::Test {
protected:
    UiPainterTest() {
        input.setBackend(&script);
        auto backend = std::make_unique<NullRenderBackend>();
        null = backend.get();
        render = &rt.addSystem<RenderSystem>(std::move(backend));
        const auto font = FontAtlas::findDejaVuSans();
        // Without the font the painter gets a null atlas, which lets the tests that draw no text
        // run; the text test checks for the font itself.
        render->addOverlayPainter(std::make_unique<UiPainter>(ui, font ? std::make_unique<FontAtlas>(*font) : nullptr));
        canvas.addComponent<Canvas>();
        Log::setEcho(false);
        Log::clear();
    }
    ~UiPainterTest() override { Log::setEcho(true); }

    GameObject& widget(const std::string& name, GameObject& parent, Vec2 at, Vec2 size) {
        GameObject& o = rt.createObject(name, &parent.transform());
        auto& r = o.addComponent<RectTransform>();
        r.setSizeDelta(size);
        r.setAnchoredPosition(at);
        return o;
    }
    UiImage& image(const std::string& name, Vec2 at, Vec2 size, GameObject* parent = nullptr) {
        return widget(name, parent ? *parent : canvas, at, size).addComponent<UiImage>();
    }

    void frame() { rt.frame(1 / 60.f); }

    // The triangles of the last overlay drawn with that texture, batch by batch.
    std::vector<Drawn> drawn(const std::string& texture) const {
        std::vector<Drawn> out;
        const Overlay& o = null->lastOverlay();
        for (const Overlay::Batch& b : o.batches()) {
            if (b.texture != texture) continue;
            Drawn d;
            for (std::uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; i += 3) {
                const OverlayVertex& a = o.vertices()[o.indices()[i]];
                const OverlayVertex& c = o.vertices()[o.indices()[i + 1]];
                const OverlayVertex& e = o.vertices()[o.indices()[i + 2]];
                const Vec2 u = c.position - a.position, v = e.position - a.position;
                // Half the cross product; the absolute value makes winding irrelevant. Overlapping
                // triangles would be counted twice, so a matching area also shows that the pieces
                // do not overlap.
                d.area += std::abs(u.x * v.y - u.y * v.x) / 2;
                for (const OverlayVertex* p : {&a, &c, &e}) {
                    d.corners.push_back(*p);
                    d.bounds.min = glm::min(d.bounds.min, p->position);
                    d.bounds.max = glm::max(d.bounds.max, p->position);
                }
                // Overwritten by each triangle, so it stands for the batch only where the whole
                // batch has one colour.
                d.color = a.color;
            }
            out.push_back(d);
        }
        return out;
    }

    // The order of these members matters: script outlives the runtime whose Input uses it, and rt
    // must exist before the references below are made from it, with input ready before ui takes
    // it.
    ScriptedInputBackend script;
    Runtime rt;
    Input& input = rt.addSystem<Input>();
    UiSystem& ui = rt.addSystem<UiSystem>(rt, input);
    NullRenderBackend* null = nullptr;
    RenderSystem* render = nullptr;
    GameObject& canvas = rt.createObject("Canvas");
};

TEST_F(UiPainterTest, FilledImagesShowTheirFillAmount) {
    struct Case {
        FillMethod method;
        float amount;
        float area;  // of the 200 x 100 image
        Vec2 size;   // of what is drawn
    };
    // None ignores the amount, so 0.3 still gives 20000. The radial sweep is stretched with the
    // image: 0.25 is one quadrant of 100 x 50, or 5000, and 0.375 adds half the next one, cut
    // along the diagonal to the image's corner, for 2500 more. An angle measured on the
    // unstretched screen would cut that quadrant elsewhere and give another area.
    const Case cases[] = {
        {FillMethod::None, 0.3f, 20000, {200, 100}},      {FillMethod::Horizontal, 0.25f, 5000, {50, 100}},
        {FillMethod::Vertical, 0.5f, 10000, {200, 50}},   {FillMethod::Radial360, 0.25f, 5000, {100, 50}},
        {FillMethod::Radial360, 0.375f, 7500, {100, 100}}, {FillMethod::Radial360, 0.875f, 17500, {200, 100}},
        {FillMethod::Radial360, 1.0f, 20000, {200, 100}},
    };
    UiImage& img = image("Gauge", {0, 0}, {200, 100});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " amount " << c.amount);
        img.fillMethod = c.method;
        img.setFillAmount(c.amount);
        frame();
        const auto d = drawn("");
        ASSERT_EQ(d.size(), 1u);
        EXPECT_NEAR(d[0].area, c.area, 1.0f);
        EXPECT_NEAR(d[0].bounds.size().x, c.size.x, 0.01f);
        EXPECT_NEAR(d[0].bounds.size().y, c.size.y, 0.01f);
    }
    img.fillMethod = FillMethod::Horizontal;
    img.setFillAmount(0);
    frame();
    EXPECT_TRUE(drawn("").empty()) << "an empty fill draws nothing";
}

TEST_F(UiPainterTest, WhatIsUnderAButtonTakesItsLook) {
    UiImage& back = image("Horn", {0, 0}, {100, 100});
    back.color = {0.9f, 0.6f, 0.2f, 1};
    Button& button = back.gameObject().addComponent<Button>();
    UiImage& icon = image("Icon", {0, 0}, {60, 60}, &back.gameObject());
    icon.sprite = "icon";
    // The icon covers the button's centre, where the touch lands, so it must let the touch through
    // to the image behind it.
    icon.raycastTarget = false;
    render->textures().add("icon", Texture{Image(4, 4)});

    frame();
    const Drawn normalBack = drawn("")[0], normalIcon = drawn("icon")[0];
    EXPECT_EQ(normalBack.color, back.color);

    const Vec2 centre = back.gameObject().getComponent<RectTransform>()->screenRect().centre();
    script.touchBegan(centre, 1);
    frame();
    frame();
    ASSERT_TRUE(button.pressed());
    const Drawn pressedBack = drawn("")[0], pressedIcon = drawn("icon")[0];
    // The back's red is 0.9 at rest, so pressed it must be below 0.72.
    EXPECT_LT(pressedBack.color.r, normalBack.color.r * 0.8f) << "darker";
    EXPECT_LT(pressedIcon.color.r, normalIcon.color.r * 0.8f) << "its icon too";
    EXPECT_LT(pressedBack.bounds.size().x, normalBack.bounds.size().x * 0.97f) << "pushed in";
    EXPECT_LT(pressedIcon.bounds.size().x, normalIcon.bounds.size().x * 0.97f);
    // The icon must shrink towards the button's centre, or it would drift off its background.
    EXPECT_NEAR(glm::distance((pressedIcon.bounds.min + pressedIcon.bounds.max) / 2.0f, centre), 0, 0.01f)
        << "about the button's centre";
    // Released before the button is disabled, so that the size check at the end sees no push left
    // over.
    script.touchEnded(centre, 1);
    frame();
    frame();

    button.interactable = false;
    frame();
    const Drawn disabled = drawn("")[0];
    EXPECT_NEAR(disabled.color.a, 0.5f, 0.01f) << "faded";
    // The gap between red and blue measures how colourful the image is: 0.7 at rest, so less than
    // 0.35 once greyed.
    EXPECT_LT(disabled.color.r - disabled.color.b, (normalBack.color.r - normalBack.color.b) * 0.5f) << "greyed";
    EXPECT_EQ(disabled.bounds.size(), normalBack.bounds.size());
}

TEST_F(UiPainterTest, GroupAlphaNineSlicesAndMissingSprites) {
    UiImage& panel = image("Panel", {0, 0}, {300, 90});
    panel.sprite = "rounded";
    Texture rounded{Image(30, 30)};
    rounded.border = 10;
    render->textures().add("rounded", rounded);
    panel.gameObject().addComponent<CanvasGroup>().alpha = 0.4f;
    UiImage& lost = image("Lost", {0, 200}, {50, 50});
    lost.sprite = "no such sprite";

    frame();
    const auto sliced = drawn("rounded");
    ASSERT_EQ(sliced.size(), 1u);
    EXPECT_EQ(sliced[0].corners.size(), 9u * 6u) << "nine pieces";
    EXPECT_NEAR(sliced[0].color.a, 0.4f, 1e-5f);
    // Four corners of 10 x 10, two edges of 280 x 10, two of 10 x 70 and a middle of 280 x 70 add
    // up to 27000.
    EXPECT_NEAR(sliced[0].area, 300 * 90, 0.5f);
    // The corner piece keeps the border's size however far the image is stretched.
    float smallest = 1e9f;
    // Steps through one piece at a time, which relies on the two triangles of a piece being next
    // to each other in the batch. The smallest box found is a corner, at 100 against 700 for the
    // shorter edges.
    for (size_t i = 0; i + 5 < sliced[0].corners.size(); i += 6) {
        Bounds2 piece;
        for (size_t k = i; k < i + 6; ++k) {
            piece.min = glm::min(piece.min, sliced[0].corners[k].position);
            piece.max = glm::max(piece.max, sliced[0].corners[k].position);
        }
        smallest = std::min(smallest, piece.size().x * piece.size().y);
    }
    EXPECT_NEAR(smallest, 10 * 10, 0.01f);

    EXPECT_EQ(drawn("").size(), 1u) << "the missing sprite is a plain rectangle";
    frame();
    int said = 0;
    // Adds one for each line that has the name. The sprite was missing in both frames, so a
    // message per frame would give 2.
    for (const std::string& line : Log::lines()) said += line.find("no such sprite") != std::string::npos;
    EXPECT_EQ(said, 1) << "said once";
}

// Registers with UiSystem while enabled, which is how onGui() gets called, and removes itself when
// disabled so that the system does not go on calling it.
struct Labeller : Component, GuiDrawer {
    void onEnable() override { runtime().system<UiSystem>()->add(*this); }
    void onDisable() override { runtime().system<UiSystem>()->remove(*this); }
    void onGui(Gui& gui) override { gui.label({10, 700, 400, 40}, "16.7 ms (60 fps)", 20, {0, 0, 0.5f, 1}); }
};

TEST_F(UiPainterTest, TextsAndGuiLabelsComeFromTheFontPages) {
    if (!FontAtlas::findDejaVuSans()) GTEST_FAIL() << "DejaVu Sans is missing: install fonts-dejavu-core";
    auto& text = widget("Speed", canvas, {0, 0}, {200, 60}).addComponent<UiText>();
    text.text = "88";
    text.fontSize = 30;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = {1, 1, 1, 1};
    rt.createObject("Fps").addComponent<Labeller>();
    frame();
    const auto glyphs = drawn(FontAtlas::pageName(0));
    ASSERT_FALSE(glyphs.empty());
    size_t quads = 0;
    // Glyphs may be spread over several batches when other drawing comes between them, so the
    // pieces are added up.
    for (const Drawn& d : glyphs) quads += d.corners.size() / 6;
    // The label has 16 characters, 3 of them spaces that make no rectangle, which leaves 13.
    EXPECT_EQ(quads, 2u + 13u) << "'88' and what the label shows but its spaces";
    EXPECT_TRUE(render->textures().has(FontAtlas::pageName(0))) << "the page reached the renderer";
}

}  // namespace
}  // namespace engine
