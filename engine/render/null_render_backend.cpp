/*
 * Records each pass of a frame instead of drawing it, so the contents can be queried afterwards.
 * beginFrame drops the previous recording, while the draw call and frame totals keep growing
 * across frames.
 */
#include "engine/render/null_render_backend.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

void NullRenderBackend::beginFrame(int width, int height, const TextureLibrary&, const RenderSettings&) {
    width_ = width;
    height_ = height;
    frame_.clear();
    overlay_.clear();
    ++frames_;
}

void NullRenderBackend::drawPass(const CameraPass& pass, const Lighting& lighting) {
    // The item lists are emptied because their mesh and material pointers hold only until the pass
    // is drawn. Each Draw keeps the name, material and triangle count by value instead.
    Pass recorded{pass, lighting, {}, 0};
    recorded.camera.opaque.clear();
    recorded.camera.transparent.clear();
    recorded.casters = pass.casters.size();
    recorded.camera.casters.clear();
    for (const auto* list : {&pass.opaque, &pass.transparent}) {
        for (const DrawItem& item : *list) {
            recorded.draws.push_back({item.object, item.object ? item.object->name() : std::string(),
                                      *item.material, item.model, item.mesh->triangleCount(),
                                      list == &pass.transparent});
            ++drawCalls_;
        }
    }
    frame_.push_back(std::move(recorded));
}

// The pointers refer into frame_, so they must not be kept past the next beginFrame. Within a
// pass, opaque draws come before transparent ones.
std::vector<const NullRenderBackend::Draw*> NullRenderBackend::draws() const {
    std::vector<const Draw*> all;
    for (const Pass& p : frame_) {
        for (const Draw& d : p.draws) all.push_back(&d);
    }
    return all;
}

bool NullRenderBackend::drew(const std::string& objectName) const {
    const auto all = draws();
    return std::any_of(all.begin(), all.end(), [&](const Draw* d) { return d->objectName == objectName; });
}

}  // namespace engine
