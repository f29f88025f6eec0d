#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/data/content_library.h"
#include "content/data/data_error.h"
#include "content/trains/train_template.h"
#include "game/core/global_variables.h"
#include "game/core/saved_progress.h"

namespace railhop::content {
namespace {

std::string shippedTrainsText() {
    for (const DataFile& f : embeddedDataFiles()) {
        if (f.name == kTrainsFile) return std::string(f.text);
    }
    return {};
}

std::vector<TrainPlan> shippedTrains() {
    const std::string text = shippedTrainsText();
    return parseTrains(text, std::string(kTrainsFile));
}

// The price a player pays is the game's constant; the page shows the file's
// tag. Neither may drift from the other.
TEST(TrainDataTest, TheFilesPricesAreTheGamesPriceList) {
    const std::vector<TrainPlan> trains = shippedTrains();
    ASSERT_EQ(trains.size(), static_cast<size_t>(kTrainCount));
    const int constants[] = {GlobalVariables::iTrain1Cost, GlobalVariables::iTrain2Cost, GlobalVariables::iTrain3Cost,
                             GlobalVariables::iTrain4Cost, GlobalVariables::iTrain5Cost, GlobalVariables::iTrain6Cost,
                             GlobalVariables::iTrain7Cost, GlobalVariables::iTrain8Cost, GlobalVariables::iTrain9Cost,
                             GlobalVariables::iTrain10Cost};
    for (const TrainPlan& t : trains) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(t.cost, constants[t.number - 1]);
        EXPECT_EQ(t.cost, getTrainCost(t.number));
        EXPECT_EQ(t.priceTag.empty(), t.cost == 0);
    }
    EXPECT_EQ(trains[0].cost, 0) << "the first train is owned from the start";
}

// Every power type has a train, so that every look is in the game.
TEST(TrainDataTest, EveryPowerTypeDrivesATrain) {
    const std::vector<TrainPlan> trains = shippedTrains();
    for (TrainPower power : {TrainPower::Coal, TrainPower::Steam, TrainPower::Electric, TrainPower::Solar}) {
        EXPECT_TRUE(std::any_of(trains.begin(), trains.end(), [&](const TrainPlan& t) { return t.power == power; }))
            << powerTypeName(power);
    }
}

// The free view looks at its anchor from 10 m behind: for every train the
// anchor stands just behind the last carriage and above the roofs, or the view would show roofs and hide the line ahead.
TEST(TrainDataTest, EveryTrainsFreeViewAnchorStandsJustBehindItsLastCarriage) {
    for (const TrainPlan& t : shippedTrains()) {
        SCOPED_TRACE(t.name);
        const float rear = t.engineLength / 2 + static_cast<float>(t.carriages) * (t.carriageLength + kCouplingGap);
        const engine::Vec3& at = t.freeHandView.position;
        EXPECT_LT(at.z, -rear);
        EXPECT_GT(at.z, -rear - 6);
        EXPECT_GE(at.y, 3.5f);
    }
}

// Line (from 1) of the first place `fragment` is in `text`.
int lineOf(const std::string& text, const std::string& fragment) {
    const size_t at = text.find(fragment);
    EXPECT_NE(at, std::string::npos) << fragment;
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

struct BadTrain {
    std::string from;      // a piece of the shipped file
    std::string to;        // what it becomes
    std::string faultAt;   // a piece of the broken file that begins on the line named
    std::string message;   // part of the message
};

TEST(TrainDataTest, ABadOrMissingPageFieldIsReportedWithItsLine) {
    const std::string shipped = shippedTrainsText();
    const std::vector<BadTrain> cases = {
        {"power_type = \"COAL\"", "power_type = \"DIESEL\"", "power_type = \"DIESEL\"",
         "'DIESEL' is not one of: COAL, STEAM, ELECTRIC, SOLAR"},
        {"gauge = \"1800MM\"", "gauge = \"1800\"", "gauge = \"1800\"", "not a gauge"},
        {"gauge = \"1800MM\"", "gauge = 1800", "gauge = 1800", "should be a string"},
        {"power = \"750\"", "power = \"75O\"", "power = \"75O\"", "not a power"},
        {"power = \"750\"", "power = \"\"", "power = \"\"", "is empty"},
        {"price_tag = \"5,000\"", "price_tag = \"5.000\"", "price_tag = \"5.000\"", "not a price"},
        {"price_tag = \"5,000\"", "price_tag = \"6,000\"", "price_tag = \"6,000\"",
         "says 6000 coins, but the train costs 5000"},
        {"cost = 5000\nprice_tag = \"5,000\"\n", "cost = 5000\n", "[[train]]\nnumber = 2", "has no 'price_tag'"},
        {"cost = 0\n", "cost = 0\nprice_tag = \"0\"\n", "price_tag = \"0\"", "costs nothing has no price tag"},
        {"cost = 0\n", "cost = -5\n", "cost = -5", "between 0 and"},
        {"gauge = \"1800MM\"\n", "", "[[train]]\nnumber = 1", "has no 'gauge'"},
    };
    for (const BadTrain& c : cases) {
        SCOPED_TRACE(c.to.empty() ? c.from : c.to);
        std::string text = shipped;
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        try {
            parseTrains(text, std::string(kTrainsFile));
            ADD_FAILURE() << "read without complaint";
        } catch (const DataError& e) {
            EXPECT_EQ(e.file(), kTrainsFile);
            EXPECT_EQ(e.line(), lineOf(text, c.faultAt)) << e.what();
            EXPECT_NE(e.message().find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace railhop::content
