/*
 * Makes the materials and meshes that a theme scene's levels share, and hands out the faces of
 * signs and name boards on request. makeWorldKit() fills the kit once; the two lookup methods then
 * add faces to its private maps as new names or limits turn up. Materials refer to textures by
 * name, so a texture has to be painted under the same name that its material carries.
 */
#include "content/theme/world_kit.h"

#include <cmath>
#include <numbers>

#include "content/sprites/game_sprites.h"
#include "content/sprites/name_board.h"
#include "content/sprites/painter.h"
#include "content/theme/people.h"
#include "engine/core/runtime.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_system.h"

namespace railhop::content {
namespace {

using engine::Material;

std::shared_ptr<Material> material(Material m) { return std::make_shared<Material>(std::move(m)); }

// A round plate facing -Z, its texture spread over it.
engine::Mesh plate(float radius) {
    // Vertex 0 is the centre and 1 to 24 are the rim; glare() relies on the centre coming first.
    engine::Mesh m;
    constexpr int kSides = 24;
    m.positions.push_back({0, 0, 0});
    m.uvs.push_back({0.5f, 0.5f});
    for (int i = 0; i < kSides; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSides;
        m.positions.push_back({radius * std::cos(a), radius * std::sin(a), 0});
        m.uvs.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    m.normals.assign(m.positions.size(), {0, 0, -1});
    // The modulo closes the fan: for i = 23 the triangle joins rim vertex 24 back to vertex 1.
    for (int i = 0; i < kSides; ++i) {
        // Wound so that the face's normal (by the engine's rule) points at -Z.
        m.indices.insert(m.indices.end(),
                         {0u, static_cast<std::uint32_t>(1 + (i + 1) % kSides), static_cast<std::uint32_t>(1 + i)});
    }
    m.markChanged();
    return m;
}

// A plate whose colour fades from `c` at its middle to clear at its rim.
engine::Mesh glare(float radius, const engine::Color& c) {
    engine::Mesh m = plate(radius);
    m.colors.assign(m.positions.size(), {c.r, c.g, c.b, 0});
    // Only the centre gets an alpha, so interpolation across each triangle makes the fade. The
    // colours are added after plate() has marked the mesh, hence the second markChanged().
    m.colors.front().a = 0.95f;
    m.markChanged();
    return m;
}

// An upright rectangle facing -X, its texture read from +Z to -Z.
engine::Mesh board(float width, float height) {
    engine::Mesh m;
    const float w = width / 2, h = height / 2;
    m.positions = {{0, -h, w}, {0, -h, -w}, {0, h, -w}, {0, h, w}};
    m.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m.normals.assign(4, {-1, 0, 0});
    // Both triangles are wound so that their edges' cross product points at -X, in agreement with
    // the normals.
    m.indices = {0, 3, 2, 0, 2, 1};
    m.markChanged();
    return m;
}

}  // namespace

WorldKit makeWorldKit() {
    WorldKit kit;
    kit.scenery = material({.name = "scenery"});
    kit.glow = material({.name = "glow", .lit = false});
    kit.halo = material({.name = "halo", .lit = false, .transparent = true});
    kit.marker = material({.name = "stop marker", .color = {1.0f, 0.85f, 0.2f, 1}, .lit = false});
    // Faces are pushed in the order of kSignedLimits, and signFaceFor() uses an index into one as
    // an index into the other.
    for (int limit : kSignedLimits) {
        kit.signFaces.push_back(material({.name = speedSignTexture(limit), .texture = speedSignTexture(limit)}));
    }
    // Each arrow gets a material of its own, so a change to one does not show on its neighbours.
    for (auto& m : kit.arrowRed) m = material({.name = "arrow red", .color = {0.55f, 0.06f, 0.05f, 1}, .lit = false});
    for (auto& m : kit.arrowGreen) m = material({.name = "arrow green", .color = {0.2f, 1.0f, 0.35f, 1}, .lit = false});
    kit.signFace = std::make_shared<engine::Mesh>(plate(kSignRadius));
    kit.boardFace = std::make_shared<engine::Mesh>(board(kNameBoardWidth, kNameBoardWidth / kNameBoardAspect));
    for (size_t i = 0; i < kit.aspectGlares.size(); ++i) {
        kit.aspectGlares[i] = std::make_shared<engine::Mesh>(glare(2.6f, kAspectColours[i]));
    }
    kit.person = makePassengerController();
    kit.train = makeTrainMaterials();
    return kit;
}

// The map entry starts out null and is filled on the first request, so boards with the same name
// share one material. With no render system nothing is painted, and the material made then, with
// an empty texture name, stays cached.
std::shared_ptr<Material> WorldKit::boardFaceFor(engine::Runtime& runtime, const std::string& name) {
    auto& face = boardFaces_[name];
    if (!face) {
        auto* render = runtime.system<engine::RenderSystem>();
        const std::string texture = render ? paintNameBoard(render->textures(), name) : std::string();
        face = material({.name = "name board " + name, .texture = texture});
    }
    return face;
}

std::shared_ptr<Material> WorldKit::signFaceFor(engine::Runtime& runtime, int limit) {
    for (size_t i = 0; i < std::size(kSignedLimits); ++i) {
        if (kSignedLimits[i] == limit) return signFaces[i];
    }
    auto& face = extraFaces_[limit];
    if (!face) {
        const std::string name = speedSignTexture(limit);
        // The texture may be there already though this kit has no face for it, since the cache
        // belongs to the kit and the textures to the render system.
        if (auto* render = runtime.system<engine::RenderSystem>(); render && !render->textures().has(name)) {
            paintSpeedSign(render->textures(), limit);
        }
        face = material({.name = name, .texture = name});
    }
    return face;
}

}  // namespace railhop::content
