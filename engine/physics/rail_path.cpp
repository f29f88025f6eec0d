/*
 * Lays segments end to end on one coordinate, with the deque ordered from back to front. reset()
 * must come first, because the end queries, extensions and locate() need at least one piece, and
 * trim() keeps one. The first piece starts at 0, so extending backwards gives negative
 * coordinates.
 */
#include "engine/physics/rail_path.h"

#include <algorithm>

namespace engine::detail {

void RailPath::reset(SegmentEntry& segment, bool forward) {
    pieces_.clear();
    pieces_.push_back({&segment, forward, 0});
}

double RailPath::front() const { return pieces_.back().start + pieces_.back().segment->length; }

double RailPath::back() const { return pieces_.front().start; }

bool RailPath::extendFront(RailNetwork& network) {
    const Piece& last = pieces_.back();
    const auto link = network.next(*last.segment, last.forward ? RailEnd::End : RailEnd::Start);
    if (!link) return false;
    // Entered by its start, the segment is traversed forwards. extendBack() tests for the end
    // instead, because there the new piece's front touches the path.
    pieces_.push_back({link->segment, link->end == RailEnd::Start, front()});
    return true;
}

bool RailPath::extendBack(RailNetwork& network) {
    const Piece& first = pieces_.front();
    const auto link = network.next(*first.segment, first.forward ? RailEnd::Start : RailEnd::End);
    if (!link) return false;
    const double start = back() - link->segment->length;
    pieces_.push_front({link->segment, link->end == RailEnd::End, start});
    return true;
}

void RailPath::trim(double from, double to) {
    while (pieces_.size() > 1 && pieces_.front().start + pieces_.front().segment->length < from) {
        pieces_.pop_front();
    }
    while (pieces_.size() > 1 && pieces_.back().start > to) pieces_.pop_back();
}

// With pieces starting at 0, 10 and 25, u = 12 finds the second, 2 m in; if that one is reversed,
// the distance from its start is 13. Values beyond the path are clamped to its ends.
RailPath::Place RailPath::locate(double u) const {
    auto it = std::upper_bound(pieces_.begin(), pieces_.end(), u,
                               [](double v, const Piece& p) { return v < p.start; });
    if (it != pieces_.begin()) --it;
    const Piece& p = *it;
    const float along = static_cast<float>(std::clamp(u - p.start, 0.0, static_cast<double>(p.segment->length)));
    return {&p, p.forward ? along : p.segment->length - along};
}

Vec3 RailPath::point(const Place& place) const { return place.piece->segment->point(place.distance); }

Vec3 RailPath::tangent(const Place& place) const {
    const Vec3 t = place.piece->segment->tangent(place.distance);
    return place.piece->forward ? t : -t;
}

Quat RailPath::frame(const Place& place) const {
    const Quat q = place.piece->segment->frame(place.distance);
    // A half turn about the track's own up axis reverses forward and sideways but keeps up.
    return place.piece->forward ? q : q * math::angleAxis(180, math::kUp);
}

bool RailPath::uses(const SegmentEntry& segment) const {
    return std::any_of(pieces_.begin(), pieces_.end(), [&](const Piece& p) { return p.segment == &segment; });
}

}  // namespace engine::detail
