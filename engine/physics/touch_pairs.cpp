/*
 * Turns a step's flat contact records into one FoundPair per pair of colliders. gather() folds
 * neighbouring records into runs, sorts the runs and merges those with equal keys, and pointsOf()
 * walks a pair's runs back to the records. The key order lets users of found() compare two steps
 * by a merge or a binary search.
 */
#include "engine/physics/touch_pairs.h"

#include <algorithm>

#include "engine/physics/world_entries.h"

namespace engine::detail {

void dropTouchesOf(std::vector<Touch>& touches, const ColliderProxy& proxy) {
    std::erase_if(touches, [&](const Touch& t) { return t.a == &proxy || t.b == &proxy; });
}

void TouchPairs::gather(const std::vector<ContactRecord>& records) {
    records_ = &records;
    runs_.clear();
    for (uint32_t i = 0; i < records.size(); ++i) {
        const ContactRecord& r = records[i];
        if (i > 0 && r.a == records[i - 1].a && r.b == records[i - 1].b) {
            ++runs_.back().count;
            continue;
        }
        runs_.push_back({PairKey{std::min(r.a->serial, r.b->serial), std::max(r.a->serial, r.b->serial)}, i, 1});
    }
    // Sorts by key, then by first record. Serial pairs 7-3, 7-3, 9-2, 7-3 make three runs; sorted,
    // 2-9 leads and the two 3-7 runs follow, giving one found pair with firstRun 1 and runCount 2.
    std::sort(runs_.begin(), runs_.end());
    found_.clear();
    for (uint32_t i = 0; i < runs_.size(); ++i) {
        const Run& run = runs_[i];
        const ContactRecord& head = records[run.first];
        if (found_.empty() || found_.back().touch.key != run.key) {
            const bool aFirst = head.a->serial < head.b->serial;
            FoundPair f;
            f.touch = {run.key, aFirst ? head.a : head.b, aFirst ? head.b : head.a};
            f.trigger = head.a->trigger || head.b->trigger;
            // Starts from a real distance, since the default 0 would win over a gap such as 0.02.
            f.closest = head.distance;
            f.firstRun = i;
            found_.push_back(f);
        }
        FoundPair& f = found_.back();
        for (uint32_t j = run.first; j < run.first + run.count; ++j) {
            f.closest = std::min(f.closest, records[j].distance);
        }
        ++f.runCount;
    }
}

std::vector<ContactPoint> TouchPairs::pointsOf(const FoundPair& pair) const {
    std::vector<ContactPoint> points;
    for (uint32_t i = pair.firstRun; i < pair.firstRun + pair.runCount; ++i) {
        for (uint32_t j = runs_[i].first; j < runs_[i].first + runs_[i].count; ++j) {
            const ContactRecord& r = (*records_)[j];
            if (r.distance > kTouching) continue;
            // Records may name the pair in either order, so the normal is flipped when b comes
            // first.
            const bool aFirst = r.a == pair.touch.a;
            points.push_back({(r.onA + r.onB) * 0.5f, aFirst ? r.normalOnB : -r.normalOnB, r.distance});
        }
    }
    return points;
}

}  // namespace engine::detail
