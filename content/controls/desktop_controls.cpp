#include "content/controls/desktop_controls.h"

namespace railhop::content {
namespace {

using Action = engine::ControlBinding::Action;

constexpr float kThrottleRate = 0.5f;  // of the throttle's range per second: empty to full in 2 s

}  // namespace

const std::vector<engine::ControlBinding>& desktopControls() {
    static const std::vector<engine::ControlBinding> table = {
        // key                    control                  action             for the player          rate
        {"up",                    "Accelerometer",         Action::SlideUp,   "throttle up",          kThrottleRate},
        {"w",                     "Accelerometer",         Action::SlideUp,   "throttle up",          kThrottleRate},
        {"down",                  "Accelerometer",         Action::SlideDown, "throttle down",        kThrottleRate},
        {"s",                     "Accelerometer",         Action::SlideDown, "throttle down",        kThrottleRate},
        {"left",                  "DirectionChangeSlider", Action::PushDown,  "junction left"},
        {"a",                     "DirectionChangeSlider", Action::PushDown,  "junction left"},
        {"right",                 "DirectionChangeSlider", Action::PushUp,    "junction right"},
        {"d",                     "DirectionChangeSlider", Action::PushUp,    "junction right"},
        {"space",                 "Brake",                 Action::Hold,      "brake"},
        {"h",                     "Horn",                  Action::Hold,      "horn"},
        {"r",                     "Reverse",               Action::Hold,      "reverse"},
        {"c",                     "CameraButton",          Action::Hold,      "camera view"},
        {"p",                     "PauseButton",           Action::Hold,      "pause"},
        {"l",                     "Light",                 Action::Hold,      "lights"},
        {"m",                     "Sound",                 Action::Hold,      "sound on or off"},
        {"return",                "InsOkButton",           Action::Hold,      "tutorial: OK"},
        {"return",                "Halt",                  Action::Hold,      "tutorial: OK"},
        {"p",                     "Resume",                Action::Hold,      "resume"},
        {"r",                     "Retry",                 Action::Hold,      "retry"},
        {"l",                     "RestartFromStation",    Action::Hold,      "restart from last station"},
        {"h",                     "Home",                  Action::Hold,      "home"},
        {"n",                     "NextLevel",             Action::Hold,      "next level"},
        {"return",                "NextLevel",             Action::Hold,      "next level"},
        {"g",                     "MoreGames",             Action::Hold,      "more games"},
        {"pad dpup",              "Accelerometer",         Action::SlideUp,   "throttle up",          kThrottleRate},
        {"pad left stick up",     "Accelerometer",         Action::SlideUp,   "throttle up",          kThrottleRate},
        {"pad dpdown",            "Accelerometer",         Action::SlideDown, "throttle down",        kThrottleRate},
        {"pad left stick down",   "Accelerometer",         Action::SlideDown, "throttle down",        kThrottleRate},
        {"pad dpleft",            "DirectionChangeSlider", Action::PushDown,  "junction left"},
        {"pad left stick left",   "DirectionChangeSlider", Action::PushDown,  "junction left"},
        {"pad dpright",           "DirectionChangeSlider", Action::PushUp,    "junction right"},
        {"pad left stick right",  "DirectionChangeSlider", Action::PushUp,    "junction right"},
        {"pad b",                 "Brake",                 Action::Hold,      "brake"},
        {"pad right trigger",     "Brake",                 Action::Hold,      "brake"},
        {"pad a",                 "Horn",                  Action::Hold,      "horn"},
        {"pad x",                 "Reverse",               Action::Hold,      "reverse"},
        {"pad y",                 "CameraButton",          Action::Hold,      "camera view"},
        {"pad start",             "PauseButton",           Action::Hold,      "pause"},
        {"pad leftshoulder",      "Light",                 Action::Hold,      "lights"},
        {"pad rightshoulder",     "Sound",                 Action::Hold,      "sound on or off"},
        {"pad start",             "InsOkButton",           Action::Hold,      "tutorial: OK"},
        {"pad start",             "Halt",                  Action::Hold,      "tutorial: OK"},
        {"pad start",             "Resume",                Action::Hold,      "resume"},
        {"pad x",                 "Retry",                 Action::Hold,      "retry"},
        {"pad leftshoulder",      "RestartFromStation",    Action::Hold,      "restart from last station"},
        {"pad y",                 "Home",                  Action::Hold,      "home"},
        {"pad a",                 "NextLevel",             Action::Hold,      "next level"},
    };
    return table;
}

}  // namespace railhop::content
