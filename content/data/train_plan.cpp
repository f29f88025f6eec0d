/*
 * Reads the trains file into TrainPlan values. parseTrains parses the text and hands each
 * [[train]] to readTrain, which takes the flat fields first and then the nested tables, calling
 * done on each reader once its fields are taken. TableReader checks single values; the checks here
 * mostly compare fields with one another, such as price with tag, speed with wheel size and door
 * with carriage length. The first fault throws, so no partial list is returned.
 */
#include "content/data/train_plan.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "content/data/data_error.h"
#include "content/data/toml_reader.h"

namespace railhop::content {
namespace {

// Serves both as the highest number readTrain accepts and as the count parseTrains demands, so the
// two stay equal.
constexpr int kTrainCount = 10;

bool allDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "1800MM": whole millimetres.
std::string readGauge(TableReader& t) {
    std::string gauge = t.text("gauge");
    // The suffix is tested first, so size() - 2 cannot wrap below zero. "MM" alone leaves an empty
    // rest, which allDigits refuses.
    if (!gauge.ends_with("MM") || !allDigits(std::string_view(gauge).substr(0, gauge.size() - 2))) {
        t.fail("gauge", fmt::format("'{}' is not a gauge; write whole millimetres, as \"1435MM\"", gauge));
    }
    return gauge;
}

// "750": whole kilowatts, shown with "KW" after them.
std::string readPowerOutput(TableReader& t) {
    std::string power = t.text("power");
    // A leading zero is refused, and with it "0" itself.
    if (!allDigits(power) || power[0] == '0') {
        t.fail("power", fmt::format("'{}' is not a power; write whole kilowatts, as \"750\"", power));
    }
    return power;
}

// The price in coins and the tag that shows it, which must say the same.
void readPrice(TableReader& t, TrainPlan& p) {
    p.cost = t.integer("cost", 0, 10'000'000);
    if (p.cost == 0) {
        // Left unread, the tag would be reported by done() as a misspelt field; this names the
        // real conflict.
        if (t.has("price_tag")) t.fail("price_tag", "a train that costs nothing has no price tag");
        return;
    }
    p.priceTag = t.text("price_tag");
    std::string digits;
    for (char c : p.priceTag) {
        if (c != ',') digits += c;
    }
    // Eight digits are enough for the 10,000,000 limit on cost and keep std::stoi within int. The
    // grouping is free: "1,50,000" and "150,000" both come to 150000.
    if (!allDigits(digits) || digits.size() > 8 || p.priceTag.front() == ',' || p.priceTag.back() == ',') {
        t.fail("price_tag", fmt::format("'{}' is not a price; write digits grouped by commas, as \"1,50,000\"",
                                        p.priceTag));
    }
    if (std::stoi(digits) != p.cost) {
        t.fail("price_tag", fmt::format("'{}' says {} coins, but the train costs {}", p.priceTag, digits, p.cost));
    }
}

AnchorPlan readAnchor(TableReader& anchors, std::string_view name) {
    TableReader t = anchors.table(name);
    AnchorPlan a;
    a.position = t.vec3("position");
    if (t.has("rotation") && t.has("look_at")) t.fail("gives both rotation and look_at; one turns the anchor");
    a.rotation = t.vec3("rotation", engine::Vec3(0));
    a.looks = t.has("look_at");
    a.lookAt = t.vec3("look_at", engine::Vec3(0));
    // Two points this close give no dependable direction to look in.
    if (a.looks && glm::distance(a.lookAt, a.position) < 0.1f) t.fail("look_at", "is where the anchor stands");
    t.done();
    return a;
}

TrainPlan readTrain(TableReader& t) {
    TrainPlan p;
    p.line = t.line();
    p.number = t.integer("number", 1, kTrainCount);
    p.name = t.text("name");
    // The index is cast straight to TrainPower, so kTrainPowerNames must keep the enum's order:
    // "STEAM" is index 1.
    p.power = static_cast<TrainPower>(
        t.choice("power_type", std::vector<std::string_view>(kTrainPowerNames.begin(), kTrainPowerNames.end())));
    p.gauge = readGauge(t);
    p.powerOutput = readPowerOutput(t);
    readPrice(t, p);
    // The wheel spin limit (50 rad/s) caps the speed at 50 x radius m/s.
    p.wheelRadius = t.number("wheel_radius", 0.3f, 1.2f);
    // Squared and divided by 5, this becomes speed units: a radius of 0.5 gives 25 m/s and a cap
    // of 625 / 5 = 125.
    const float reach = 50 * p.wheelRadius;
    p.topSpeed = t.number("top_speed", 20, 180);
    if (p.topSpeed > reach * reach / 5) {
        t.fail("top_speed",
               fmt::format("is more than wheels of radius {} can reach ({:.0f})", p.wheelRadius, reach * reach / 5));
    }
    p.torque = t.integer("torque", 1, 10'000'000);
    p.drag = t.number("drag", 0, 2);

    TableReader masses = t.table("masses");
    p.engineMass = masses.number("engine", 100, 1e6f);
    p.carriageMass = masses.number("carriage", 100, 1e6f);
    p.wheelMass = masses.number("wheel", 10, 1e6f);
    masses.done();

    TableReader colors = t.table("colors");
    // These fill Colors by position and all six share one type, so a swapped pair would compile
    // unnoticed.
    p.colors = {colors.color("body"),     colors.color("trim"),   colors.color("roof"),
                colors.color("carriage"), colors.color("window"), colors.color("underframe")};
    colors.done();

    TableReader engine = t.table("engine");
    p.engineLength = engine.number("length", 6, 30);
    TableReader collider = engine.table("collider");
    p.engineColliderSize = collider.vec3("size");
    p.engineColliderCenter = collider.vec3("center");
    // vec3 lets zero and negative values through, so the sides are tested here.
    if (p.engineColliderSize.x <= 0 || p.engineColliderSize.y <= 0 || p.engineColliderSize.z <= 0) {
        collider.fail("size", "every side should be above 0");
    }
    collider.done();
    engine.done();

    TableReader cars = t.table("carriages");
    p.carriages = cars.integer("count", 0, 6);
    p.carriageLength = cars.number("length", 6, 30);
    p.doorPositions = cars.numbers("doors", -15, 15);
    // The doors key is required even without carriages, but its array may then be empty.
    if (p.carriages > 0 && p.doorPositions.empty()) cars.fail("doors", "a train with carriages needs doors");
    for (float z : p.doorPositions) {
        // Keeps a door's centre 1 away from the carriage ends: on a length of 20 it may stand from
        // -9 to 9.
        if (std::abs(z) > p.carriageLength / 2 - 1) {
            cars.fail("doors", fmt::format("a door at {} does not fit on a carriage {} long", z, p.carriageLength));
        }
    }
    cars.done();

    TableReader doors = t.table("doors");
    p.doorSideways = doors.number("sideways", 0, 1);
    p.doorAlong = doors.number("along", 0, 2);
    p.doorSeconds = doors.number("seconds", 0.05f, 5);
    p.doorPointOut = doors.number("point_out", 0.2f, 5);
    doors.done();

    for (TableReader& l : t.tables("lights")) {
        p.lights.push_back(
            {l.vec3("position"), l.color("color"), l.number("intensity", 0, 20), l.number("range", 1, 500)});
        l.done();
    }
    if (p.lights.empty()) t.fail("a train needs at least one [[train.lights]]");

    TableReader anchors = t.table("anchors");
    p.driverView = readAnchor(anchors, "DriverView");
    p.freeHandView = readAnchor(anchors, "FreeHandDriverView");
    p.trainFullView = readAnchor(anchors, "TrainFullView");
    anchors.done();
    t.done();
    return p;
}

}  // namespace

std::vector<TrainPlan> parseTrains(std::string_view text, const std::string& file) {
    const toml::table root = parseToml(text, file);
    // The readers point into root, so it must live until the last train is read; the plans hold
    // copies.
    TableReader top(root, file, "the trains file");
    std::vector<TrainPlan> trains;
    for (TableReader& t : top.tables("train")) {
        TrainPlan p = readTrain(t);
        // Catches gaps, repeats and wrong order at the train concerned. An eleventh train fails
        // here too, since 11 is expected and readTrain allows at most 10.
        if (p.number != static_cast<int>(trains.size()) + 1) {
            t.fail("number", fmt::format("is {}; the trains should be numbered 1 to {} in order, so {} comes next",
                                         p.number, kTrainCount, trains.size() + 1));
        }
        trains.push_back(std::move(p));
    }
    // Comes before the count so that a misspelt [[trian]] is named as such, not reported as 0
    // trains.
    top.done();
    if (trains.size() != kTrainCount) {
        // Only too few trains get this far, and a missing train has no place in the file, so line
        // and column are 0.
        throw DataError(file, 0, 0, fmt::format("holds {} trains; the game has {}", trains.size(), kTrainCount));
    }
    return trains;
}

}  // namespace railhop::content
