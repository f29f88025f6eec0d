/*
 * Turns the text of one level file into a LevelPlan and refuses it with a DataError at the first
 * thing that does not fit. parseLevel opens the file and passes one TableReader and one plan
 * through a reader for each section. Later sections lean on earlier ones: the track gives the
 * length everything else is placed on, and the stations give the number of legs. Placement carries
 * the stretches already taken from section to section, so that two things cannot claim the same
 * ground. Positions are metres along the line, with the train starting at 0 and the lead-in behind
 * it below 0.
 */
#include "content/data/level_plan.h"
#include "game/core/scoring.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "content/data/data_error.h"
#include "content/data/toml_reader.h"

namespace railhop::content {
namespace {

// The order matters: choice gives back an index into this list, and the readers take 0 as left.
const std::vector<std::string_view> kSides{"left", "right"};
constexpr float kStartReach = 20;  // metres of the start's platform ahead of the train
constexpr float kLimitSpacing = 10;  // metres between two limit signs, so that a driver can read both
// A scene builds the whole line: longer ones than this take longer to load
// than a player waits (about 11 ms a kilometre) and more memory than a level has.
constexpr float kLongestLine = 15000;
// Beyond its last stop a level needs only a run-out for the train to stop on.
constexpr float kLongestRunOut = 2000;

// Length along the centreline of an arc seen from above, climbing at `slope`.
float arcLength(float radius, float turn, float slope) {
    // The flat arc is radius times angle, and dividing by the cosine adds the climb: a radius of
    // 300 turned by 90 degrees is about 471 m level and 474 m at a slope of 6. The sign of turn
    // does not matter.
    return radius * glm::radians(std::abs(turn)) / std::cos(glm::radians(slope));
}

TrackPiece readPiece(TableReader& t) {
    TrackPiece p;
    p.line = t.line();
    const int kinds = int(t.has("straight")) + int(t.has("curve")) + int(t.has("junction"));
    // Counting the keys refuses both an empty piece and one that names two kinds, so the branches
    // below can test them one by one.
    if (kinds != 1) t.fail("each [[track]] piece is one of straight = LENGTH, curve = {...} or junction = {...}");
    p.slope = t.number("slope", -6, 6, 0);
    if (t.has("straight")) {
        p.kind = TrackPiece::Kind::Straight;
        p.length = t.number("straight", 1, 5000);
    } else if (t.has("curve")) {
        TableReader c = t.table("curve");
        p.kind = TrackPiece::Kind::Curve;
        p.radius = c.number("radius", 60, 5000);
        p.turn = c.number("turn", -180, 180);
        // The range above includes 0, which would give a piece of no length.
        if (std::abs(p.turn) < 0.5f) c.fail("turn", "should turn at least half a degree; use straight = LENGTH");
        c.done();
        p.length = arcLength(p.radius, p.turn, p.slope);
    } else {
        TableReader j = t.table("junction");
        p.kind = TrackPiece::Kind::Junction;
        // slope is read before the kind is known, so a junction has to refuse it here; its length
        // below is worked out as level.
        if (p.slope != 0) t.fail("slope", "a junction is laid level");
        p.side = j.choice("side", kSides) == 0 ? eDIRECTION_TO_CHANGE::Left : eDIRECTION_TO_CHANGE::Right;
        // Without ask, the side asked for is the side the junction turns to.
        p.asked = j.has("ask")
                      ? (j.choice("ask", kSides) == 0 ? eDIRECTION_TO_CHANGE::Left : eDIRECTION_TO_CHANGE::Right)
                      : p.side;
        p.radius = j.number("radius", 120, 2000, 250);
        const float degrees = j.number("turn", 3, 30, 12);
        // The file gives a junction's turn as a plain size, and the side gives the sign: 12
        // degrees to the left is stored as -12.
        p.turn = p.side == eDIRECTION_TO_CHANGE::Left ? -degrees : degrees;
        p.spur = j.number("spur", 40, 400, 90);
        p.board = j.number("board", 30, 300, 90);
        j.done();
        p.length = arcLength(p.radius, p.turn, 0);
    }
    t.done();
    return p;
}

// A stretch of the line that something occupies, for the overlap checks.
struct Span {
    float from;
    float to;
    int line;
    std::string what;
};

// Checks positions against the line and against each other. It keeps a reference to the plan being
// filled, so the plan must outlive it, and it sees pieces and settings added after it was made.
class Placement {
public:
    explicit Placement(const LevelPlan& plan) : plan_(plan) {}

    void onLine(const TableReader& t, std::string_view key, float at, float before, float after) const {
        // Added up afresh on each call, so the answer is right only once readTrack has read the
        // whole track.
        const float length = plan_.length();
        // The line begins at -leadIn, not at 0: a station at 100 with a platform of 100 needs 0 m
        // to 160 m, and a lead-in of 110 leaves room to spare.
        if (at - before < -plan_.leadIn || at + after > length) {
            t.fail(key, fmt::format("puts it at {:.0f} m, but it needs the line from {:.0f} m to {:.0f} m and the "
                                    "line runs from {:.0f} m to {:.0f} m",
                                    at, at - before, at + after, -plan_.leadIn, length));
        }
    }

    void occupy(const TableReader& t, std::string_view key, float from, float to, std::string what) {
        for (const Span& s : spans_) {
            // Stretches that only touch do not clash: one ending at 50 and one starting at 50 may
            // stand side by side. The later entry takes the blame, and the message names the
            // earlier one and its line.
            if (from < s.to && s.from < to) {
                t.fail(key, fmt::format("puts {} ({:.0f} m to {:.0f} m) over {} (line {}, {:.0f} m to {:.0f} m)", what,
                                        from, to, s.what, s.line, s.from, s.to));
            }
        }
        spans_.push_back({from, to, t.line(), std::move(what)});
    }

private:
    const LevelPlan& plan_;
    std::vector<Span> spans_;
};

void readHeader(TableReader& top, LevelPlan& plan) {
    plan.level = top.integer("level", 1, 50);
    plan.levelLine = top.lineOf("level");
    plan.theme = top.text("theme");
    plan.themeLine = top.lineOf("theme");
    plan.name = top.text("name");
    // A level that gives no seed takes its own number, so level must be read first.
    plan.seed = top.integer("seed", 0, 1'000'000, plan.level);
}

void readRewards(TableReader& top, LevelPlan& plan) {
    TableReader rewards = top.table("rewards");
    plan.maxCoins = rewards.integer("coins", 0, 1'000'000);
    plan.maxXp = rewards.integer("xp", 0, 1'000'000);
    // Kept for checkContent, which points here when three stars ask for more than a drive can
    // earn.
    plan.xpPlace = rewards.placeOf("xp");
    rewards.done();
}

void readStart(TableReader& top, LevelPlan& plan) {
    TableReader start = top.table("start");
    plan.startPosition = start.vec3("position", engine::Vec3(0));
    plan.startHeading = start.number("heading", -360, 360, 0);
    plan.leadIn = start.number("lead_in", 90, 500, 110);
    // Moves the index 0, 1, 2 to -1 for left, 0 for none and 1 for right.
    plan.startPlatform = start.choice("platform", {"left", "none", "right"}, 0) - 1;
    // Falls back on the level's name, which is why readHeader has to run before this.
    plan.startName = start.text("name", plan.name);
    start.done();
}

// The line's pieces; each junction also claims the stretch from its board to
// just past it.
void readTrack(TableReader& top, LevelPlan& plan, Placement& place) {
    // The distance at which the next piece starts: the sum of the lengths before it.
    float at = 0;
    for (TableReader& t : top.tables("track")) {
        // The reference holds only until the next piece is added, as the vector may then move its
        // contents.
        const TrackPiece& p = plan.track.emplace_back(readPiece(t));
        if (p.kind == TrackPiece::Kind::Junction) {
            // The board must stand at 10 m or later, so with the default board of 90 m a junction
            // can start at 100 m at the earliest.
            if (at - p.board < 10) {
                t.fail("junction",
                       fmt::format("needs its board {:.0f} m before it, but it starts at {:.0f} m", p.board, at));
            }
            // Claims 10 m before the board to 20 m past the piece. A default junction at 200 m is
            // about 52 m long and so takes 100 m to 272 m.
            place.occupy(t, "junction", at - p.board - 10, at + p.length + 20,
                         fmt::format("the junction at {:.0f} m", at));
        }
        at += p.length;
        // Tested after each piece, so the fault points at the piece that goes over the limit.
        if (at > kLongestLine) {
            throw DataError(plan.file, p.line, 1,
                            fmt::format("makes the line {:.0f} m long, but a level's line may be {:.0f} m at most "
                                        "(a longer one takes too long to build)",
                                        at, kLongestLine));
        }
    }
    if (plan.track.empty()) top.fail("has no [[track]]: a level needs a line to drive");
    if (plan.track.back().kind == TrackPiece::Kind::Junction) {
        throw DataError(plan.file, plan.track.back().line, 1,
                        "a junction cannot end the line: the line must go on after it");
    }
}

StationPlan readStation(TableReader& t, const LevelPlan& plan, Placement& place) {
    StationPlan s;
    s.line = t.line();
    s.at = t.number("at", -1e4f, 1e5f);
    s.leftSide = t.choice("side", kSides) == 0;
    s.name = t.text("name");
    s.passengers = t.integer("passengers", 0, 12, 4);
    s.platform = t.number("platform", 60, 200, 100);
    // at is the far end of the platform, which reaches back from it by its own length; the wide
    // range given to at is narrowed here to the real line.
    place.onLine(t, "at", s.at, s.platform, 60);
    // Equal positions are refused too. readStations relies on this order to take the first and
    // last entries as the nearest and farthest.
    if (!plan.stations.empty() && s.at <= plan.stations.back().at) {
        t.fail("at", fmt::format("is {:.0f} m: stations are listed in the order the train reaches them, and the "
                                 "one before is at {:.0f} m",
                                 s.at, plan.stations.back().at));
    }
    // Claims 50 m past the stop, less than the 60 m of line asked for above: at 400 m with a
    // platform of 100 m it takes 300 m to 450 m.
    place.occupy(t, "at", s.at - s.platform, s.at + 50, fmt::format("the station at {:.0f} m", s.at));
    t.done();
    return s;
}

void readStations(TableReader& top, LevelPlan& plan, Placement& place) {
    for (TableReader& t : top.tables("station")) plan.stations.push_back(readStation(t, plan, place));
    if (plan.stations.empty()) top.fail("has no [[station]]: a level ends at its last stop");
    // The train drives forward from the start, whose own platform reaches
    // 20 m ahead of it: a station behind that is never reached.
    const StationPlan& first = plan.stations.front();
    if (first.at - first.platform < kStartReach) {
        throw DataError(plan.file, first.line, 1,
                        fmt::format("the first station's platform begins at {:.0f} m, but the train starts at 0 m: "
                                    "it should begin at least {:.0f} m ahead, where the train can drive to it",
                                    first.at - first.platform, kStartReach));
    }
    const StationPlan& last = plan.stations.back();
    // A last stop at 3000 m allows a line of up to 5000 m; the fault points at the last track
    // piece, the one that can be shortened.
    if (plan.length() - last.at > kLongestRunOut) {
        throw DataError(plan.file, plan.track.back().line, 1,
                        fmt::format("the line runs on {:.0f} m past the last stop ({} at {:.0f} m); end it within "
                                    "{:.0f} m of it, which is all a level uses",
                                    plan.length() - last.at, last.name, last.at, kLongestRunOut));
    }
}

void readLimits(TableReader& top, LevelPlan& plan, Placement& place) {
    for (TableReader& t : top.tables("limit")) {
        SpeedLimitPlan l{t.line(), t.number("at", -1e4f, 1e5f), t.integer("speed", 10, 180)};
        // A sign needs only its own point on the line and claims no stretch, so it may stand
        // beside a station or inside a junction.
        place.onLine(t, "at", l.at, 0, 0);
        for (const SpeedLimitPlan& other : plan.limits) {
            // Signs may be listed in any order, so each is compared with all before it; exactly 10
            // m apart is accepted.
            if (std::abs(other.at - l.at) < kLimitSpacing) {
                t.fail("at", fmt::format("puts a limit sign {:.0f} m from the one at {:.0f} m (line {}): two signs "
                                         "stand at least {:.0f} m apart",
                                         std::abs(other.at - l.at), other.at, other.line, kLimitSpacing));
            }
        }
        t.done();
        plan.limits.push_back(l);
    }
}

// Level crossings and the horn zones before them.
void readCrossings(TableReader& top, LevelPlan& plan, Placement& place) {
    for (TableReader& t : top.tables("crossing")) {
        CrossingPlan c;
        c.line = t.line();
        c.at = t.number("at", -1e4f, 1e5f);
        c.horn = t.number("horn", 40, 400, 110);
        c.cars = t.integer("cars", 0, 4, 2);
        place.onLine(t, "at", c.at, c.horn + 15, 20);
        // The stretch must begin at 10 m or later: with the default horn of 110 m the crossing can
        // be at 135 m at the earliest.
        if (c.at - c.horn - 15 < 10) t.fail("at", "leaves no room for the horn zone after the start");
        place.occupy(t, "at", c.at - c.horn - 15, c.at + 12, fmt::format("the crossing at {:.0f} m", c.at));
        t.done();
        plan.crossings.push_back(c);
    }
}

void readSignals(TableReader& top, LevelPlan& plan, Placement& place) {
    for (TableReader& t : top.tables("signal")) {
        SignalPlan s;
        s.line = t.line();
        s.at = t.number("at", -1e4f, 1e5f);
        s.red = t.number("red", 3, 120, 14);
        s.alert = t.number("alert", 60, 400, 160);
        s.exit = t.number("exit", 5, 40, 12);
        s.crossingTrain = t.flag("crossing_train", true);
        place.onLine(t, "at", s.at, s.alert, 70);
        // With the default alert of 160 m a signal can stand at 170 m at the earliest.
        if (s.at - s.alert < 10) t.fail("at", "leaves no room for the signal's alert after the start");
        // The alert stretch is claimed along with the 60 m beyond the signal, so no station,
        // junction or crossing can lie inside it.
        place.occupy(t, "at", s.at - s.alert, s.at + 60, fmt::format("the signal at {:.0f} m", s.at));
        t.done();
        plan.signals.push_back(s);
    }
}

void readBridges(TableReader& top, LevelPlan& plan, Placement& place) {
    for (TableReader& t : top.tables("bridge")) {
        // The follow camera knows one bridge view per level.
        if (!plan.bridges.empty()) t.fail("a level has one bridge at most");
        BridgePlan b{t.line(), t.number("from", -1e4f, 1e5f), t.number("to", -1e4f, 1e5f)};
        // Checked before placing: a to that lies before from gives a negative span and is refused
        // here, so the stretch claimed below always runs forward.
        if (b.to - b.from < 20 || b.to - b.from > 300) t.fail("to", "a bridge spans 20 m to 300 m");
        // The third distance counts from the start of the bridge, so it holds the span as well:
        // 500 m to 600 m needs the line from 470 m to 630 m.
        place.onLine(t, "from", b.from, 30, b.to - b.from + 30);
        place.occupy(t, "from", b.from - 30, b.to + 30, fmt::format("the bridge at {:.0f} m", b.from));
        t.done();
        plan.bridges.push_back(b);
    }
}

void readTutorials(TableReader& top, LevelPlan& plan, Placement& place) {
    std::vector<std::string_view> triggers;
    for (const auto& e : enumEntries<e_INSTRUCTION_TRIGGER>()) {
        // NoTrigger is left out of the names a file may use, so a tutorial cannot be written that
        // nothing sets off.
        if (e.value != e_INSTRUCTION_TRIGGER::NoTrigger) triggers.push_back(e.name);
    }
    for (TableReader& t : top.tables("tutorial")) {
        TutorialPlan p{t.line(), t.number("at", -1e4f, 1e5f), e_INSTRUCTION_TRIGGER::NoTrigger};
        // choice gives an index into the filtered list, which need not match the enum's values, so
        // the way back goes through the name. That name came from the enum's own entries, so
        // parseEnum is expected to find it.
        p.trigger = *parseEnum<e_INSTRUCTION_TRIGGER>(triggers[static_cast<size_t>(t.choice("trigger", triggers))]);
        place.onLine(t, "at", p.at, 0, 0);
        t.done();
        plan.tutorials.push_back(p);
    }
}

void readLegs(TableReader& top, LevelPlan& plan) {
    plan.legSeconds = top.integers("leg_seconds", 10, 3600);
    plan.legPlaces = top.entryPlaces("leg_seconds");
    // A leg ends at each station, the first one running from the start: three stations need three
    // entries. This also keeps the stations index in legName within range for each leg.
    if (plan.legSeconds.size() != plan.stations.size()) {
        top.fail("leg_seconds", fmt::format("has {} entries, but the level has {} stations: one allowance per leg",
                                            plan.legSeconds.size(), plan.stations.size()));
    }
}

}  // namespace

float LevelPlan::length() const {
    float total = 0;
    for (const TrackPiece& p : track) total += p.length;
    return total;
}

int LevelPlan::allowance() const {
    int seconds = 0;
    for (int leg : legSeconds) seconds += leg;
    return seconds;
}

// The ceiling that checkContent holds maxXp against: 300 s of legs and 2 crossings give 300 *
// kDrivingXP + 2 * kHornXP.
int LevelPlan::mostXp() const {
    return kDrivingXP * allowance() + kHornXP * static_cast<int>(crossings.size());
}

// leg counts from 0 and must be below the number of stations; the text counts from 1, so leg 0
// reads as leg 1, from the start to the first station.
std::string LevelPlan::legName(size_t leg) const {
    const std::string& from = leg == 0 ? startName : stations[leg - 1].name;
    return fmt::format("leg {}, {} to {}", leg + 1, from, stations[leg].name);
}

LevelPlan parseLevel(std::string_view text, const std::string& file) {
    const toml::table root = parseToml(text, file);
    TableReader top(root, file, "the level");
    LevelPlan plan;
    plan.file = file;
    readHeader(top, plan);
    readRewards(top, plan);
    readStart(top, plan);
    // Everything placed along the line is checked against the line and
    // against what came before it, in this order.
    Placement place(plan);
    // Comes first of the placed sections, since the others are measured against its full length
    // and its junctions.
    readTrack(top, plan, place);
    readStations(top, plan, place);
    readLimits(top, plan, place);
    readCrossings(top, plan, place);
    readSignals(top, plan, place);
    readBridges(top, plan, place);
    readTutorials(top, plan, place);
    // Needs the stations, whose number it compares with.
    readLegs(top, plan);
    top.done();
    return plan;
}

}  // namespace railhop::content
