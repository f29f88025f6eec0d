#pragma once

#include <map>

#include "engine/input/pressure_source.h"

namespace railhop::testing {

// A pressure-sensing screen whose readings the test sets per finger.
struct FakePressure : engine::PressureSource {
    bool senses = true;
    std::map<int, engine::TouchPressure> readings;

    bool sensesPressure() const override { return senses; }
    engine::TouchPressure pressure(int id) const override {
        auto it = readings.find(id);
        return it == readings.end() ? engine::TouchPressure{} : it->second;
    }
};

}  // namespace railhop::testing
