#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/trains/train_template.h"
#include "engine/core/math.h"

namespace engine {
struct AnimatorController;
struct Material;
struct Mesh;
class Runtime;
}  // namespace engine

namespace railhop::content {

// A signal's red and green lamps.
inline const engine::Color kAspectColours[2] = {{1, 0.15f, 0.1f, 1}, {0.2f, 1, 0.4f, 1}};

// Speed-limit signs are as big as the driver needs to tell the limit from
// far off; the red ring shows from a braking distance, about 150 m.
inline constexpr float kSignRadius = 1.2f;
// Wide enough for a long station name in letters a passenger reads from the train.
inline constexpr float kNameBoardWidth = 4.2f;

// The materials and shared meshes one theme scene draws its levels with.
struct WorldKit {
    std::shared_ptr<engine::Material> scenery;                 // lit vertex colours
    std::shared_ptr<engine::Material> glow;                    // unlit vertex colours: windows, lamps
    std::shared_ptr<engine::Material> halo;                    // the same, blended: the glare round a lamp
    std::shared_ptr<engine::Material> marker;                  // the station stop marker, which pulses
    std::vector<std::shared_ptr<engine::Material>> signFaces;  // one per kSignedLimits entry
    std::array<std::shared_ptr<engine::Material>, 3> arrowRed, arrowGreen;
    std::shared_ptr<engine::Mesh> signFace;
    std::shared_ptr<engine::Mesh> boardFace;  // a station name board's face, kNameBoardWidth wide, facing -X
    // The glare round a signal's red and green lamps, facing -Z: it fades
    // from the lamp's colour to nothing, and makes the aspect tell from a
    // braking distance away.
    std::array<std::shared_ptr<engine::Mesh>, 2> aspectGlares;
    std::shared_ptr<const engine::AnimatorController> person;
    TrainMaterials train;

    // The face of a name board showing `name`, painted the first time it is asked for.
    std::shared_ptr<engine::Material> boardFaceFor(engine::Runtime& runtime, const std::string& name);
    // The face of a sign with that limit; painted when no stock face shows it.
    std::shared_ptr<engine::Material> signFaceFor(engine::Runtime& runtime, int limit);

private:
    std::map<int, std::shared_ptr<engine::Material>> extraFaces_;
    std::map<std::string, std::shared_ptr<engine::Material>> boardFaces_;
};

WorldKit makeWorldKit();

}  // namespace railhop::content
