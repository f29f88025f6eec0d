#pragma once

namespace engine {

// What a pressure-sensing screen reports for one finger.
struct TouchPressure {
    float force = 1;
    float maxForce = -1;
    float radius = -1;
    float radiusTolerance = 0;
};

// The pressure plug-in: whether the device senses how hard a finger presses,
// and the reading for a touch id.
class PressureSource {
public:
    virtual ~PressureSource() = default;
    virtual bool sensesPressure() const = 0;
    virtual TouchPressure pressure(int touchId) const = 0;
};

// Devices without pressure sensing: every finger reads the defaults.
class NoPressure final : public PressureSource {
public:
    bool sensesPressure() const override { return false; }
    TouchPressure pressure(int) const override { return {}; }
};

}  // namespace engine
