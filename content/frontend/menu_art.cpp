#include "content/frontend/menu_art.h"

#include "content/sprites/painter.h"
#include "engine/core/runtime.h"
#include "engine/render/render_system.h"
#include "engine/render/texture_library.h"

namespace railhop::content {
namespace {

using engine::Vec2;

constexpr int kIcon = 128;

// The same speaker as the sound icon, with a cross where its waves would be.
engine::Image soundOff() {
    Painter p(kIcon, kIcon);
    p.polygon({{18, 48}, {42, 48}, {70, 22}, {70, 106}, {42, 80}, {18, 80}}, kWhite);
    p.line({82, 48}, {112, 80}, 9, kWhite);
    p.line({82, 80}, {112, 48}, 9, kWhite);
    return p.take();
}

// A disk: its outline, the shutter at the top and the label below.
engine::Image saveGame() {
    Painter p(kIcon, kIcon);
    p.polyline({{30, 18}, {88, 18}, {110, 40}, {110, 104}, {104, 110}, {24, 110}, {18, 104}, {18, 24}, {24, 18}, {30, 18}},
               9, kWhite);
    p.roundedRect({40, 18}, {84, 48}, 4, kWhite);
    p.roundedRect({36, 68}, {92, 104}, 5, kWhite);
    return p.take();
}

}  // namespace

void ensureMenuArt(engine::Runtime& runtime) {
    auto* render = runtime.system<engine::RenderSystem>();
    if (!render || render->textures().has(menuArt::kSoundOff)) return;
    render->textures().add(menuArt::kSoundOff, {soundOff(), true, false, 0});
    render->textures().add(menuArt::kSaveGame, {saveGame(), true, false, 0});
}

}  // namespace railhop::content
