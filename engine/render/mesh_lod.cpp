/*
 * Merges mesh vertices that share a grid cell and caches the coarser copies per mesh and distance
 * band. forDistance picks the band, runs simplified when the entry is new or its mesh has a new
 * revision, and stamps the entry with the current frame. endFrame advances that frame count and
 * drops entries whose stamp has grown too old.
 */
#include "engine/render/mesh_lod.h"

#include <cmath>
#include <unordered_map>

namespace engine {
namespace {

struct CellKey {
    std::int32_t x, y, z;
    bool operator==(const CellKey&) const = default;
};

struct CellHash {
    size_t operator()(const CellKey& k) const {
        return (static_cast<size_t>(k.x) * 73856093u) ^ (static_cast<size_t>(k.y) * 19349663u) ^
               (static_cast<size_t>(k.z) * 83492791u);
    }
};

}  // namespace

Mesh simplified(const Mesh& mesh, float cell) {
    std::unordered_map<CellKey, std::uint32_t, CellHash> cells;
    std::vector<std::uint32_t> cellOf(mesh.positions.size());
    std::vector<Vec3> sums;
    std::vector<float> counts;
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vec3 p = mesh.positions[i] / cell;
        // Floor rather than a bare cast, which rounds toward zero: with cell 2, x = -0.5 belongs
        // to cell -1 and 0.5 to cell 0, but truncation would put both in 0.
        const CellKey key{static_cast<std::int32_t>(std::floor(p.x)), static_cast<std::int32_t>(std::floor(p.y)),
                          static_cast<std::int32_t>(std::floor(p.z))};
        const auto [it, added] = cells.try_emplace(key, static_cast<std::uint32_t>(sums.size()));
        if (added) {
            sums.emplace_back(0);
            counts.push_back(0);
        }
        cellOf[i] = it->second;
        sums[it->second] += mesh.positions[i];
        counts[it->second] += 1;
    }
    Mesh out;
    std::vector<std::uint32_t> remap(mesh.positions.size(), UINT32_MAX);
    // Copies a vertex the first time a surviving triangle uses it, so the others never reach the
    // result. Vertices of one cell get the same mean position but remain separate entries.
    const auto corner = [&](std::uint32_t i) {
        if (remap[i] == UINT32_MAX) {
            remap[i] = static_cast<std::uint32_t>(out.positions.size());
            out.positions.push_back(sums[cellOf[i]] / counts[cellOf[i]]);
            if (i < mesh.normals.size()) out.normals.push_back(mesh.normals[i]);
            if (i < mesh.uvs.size()) out.uvs.push_back(mesh.uvs[i]);
            if (i < mesh.colors.size()) out.colors.push_back(mesh.colors[i]);
        }
        return remap[i];
    };
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        if (cellOf[a] == cellOf[b] || cellOf[b] == cellOf[c] || cellOf[a] == cellOf[c]) continue;
        out.indices.insert(out.indices.end(), {corner(a), corner(b), corner(c)});
    }
    return out;
}

const Mesh& MeshLods::forDistance(const Mesh& mesh, float distance, float start, float pixelAngle) {
    if (!(start > 0) || distance < start || mesh.triangleCount() < kMinTriangles) return mesh;
    // With start 250 and distance 1100 the ratio 4.4 has a log2 of about 2.1, so the level is 3,
    // and its cells are sized for 1000, the near edge of that band.
    const int level = std::min(kLevels, 1 + static_cast<int>(std::floor(std::log2(distance / start))));
    Entry& e = entries_[mesh.id() * kLevels + static_cast<std::uint64_t>(level - 1)];
    e.lastUsed = frame_;
    if (!e.mesh || e.revision != mesh.revision()) {
        const float nearest = start * std::exp2(static_cast<float>(level - 1));
        e.mesh = std::make_unique<Mesh>(simplified(mesh, nearest * pixelAngle));
        e.revision = mesh.revision();
    }
    // An empty result stays cached too, so a mesh that collapses entirely isn't simplified again
    // on each call.
    return e.mesh->indices.empty() ? mesh : *e.mesh;
}

void MeshLods::endFrame() {
    ++frame_;
    std::erase_if(entries_, [&](const auto& kv) { return frame_ - kv.second.lastUsed > kForgetAfterFrames; });
}

}  // namespace engine
