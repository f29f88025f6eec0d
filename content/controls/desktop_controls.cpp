/*
 * Holds one fixed table that ties keys and controller inputs to the on-screen controls they work.
 * Each row names an input, a control, what the input does to it, the groups of controls it belongs
 * with, a label for the player and, for the throttle, a rate. An input may have several rows: p
 * pauses while driving and resumes on a panel, told apart by the group. The table holds data
 * alone; acting on it is left to whoever asks for it through desktopControls.
 */
#include "content/controls/desktop_controls.h"

namespace railhop::content {
namespace {

using Action = engine::ControlBinding::Action;

// Given on the SlideUp and SlideDown rows alone, the ones that move a control for as long as the
// input is held; the other rows leave the rate at the binding's default. Half a second of holding
// moves the throttle by a quarter of its range.
constexpr float kThrottleRate = 0.5f;  // of the throttle's range per second: empty to full in 2 s

// What is on show together: the head-up display while driving, the
// tutorial's OK over it (a key there presses OK and whatever else it works),
// and the pause and end-of-level panels. Sound is on the display and the
// pause panel both.
constexpr unsigned kDriving = 1, kTutorial = 2, kPanels = 4;

}  // namespace

// The table is built on the first call and the same one is returned from then on, so every caller
// sees the same rows. Building it is safe even if two threads make the first call together, as the
// language guarantees for a static local.
const std::vector<engine::ControlBinding>& desktopControls() {
    // Within one group an input has a single meaning, and a new row should keep to that: r is
    // reverse under kDriving and retry under kPanels, but never two things under either. The two
    // OK rows for return, and for pad start, name different controls with the same label. Groups
    // are separate bits, so a row can belong to several, as Sound does with kDriving | kPanels,
    // which is 5. Inputs and controls are plain text, so the compiler cannot catch a misspelt one.
    static const std::vector<engine::ControlBinding> table = {
        // key                    control                  action             live with           for the player          rate
        {"up",                    "Accelerometer",         Action::SlideUp,   kDriving,           "throttle up",          kThrottleRate},
        {"w",                     "Accelerometer",         Action::SlideUp,   kDriving,           "throttle up",          kThrottleRate},
        {"down",                  "Accelerometer",         Action::SlideDown, kDriving,           "throttle down",        kThrottleRate},
        {"s",                     "Accelerometer",         Action::SlideDown, kDriving,           "throttle down",        kThrottleRate},
        {"left",                  "DirectionChangeSlider", Action::PushDown,  kDriving,           "junction left"},
        {"a",                     "DirectionChangeSlider", Action::PushDown,  kDriving,           "junction left"},
        {"right",                 "DirectionChangeSlider", Action::PushUp,    kDriving,           "junction right"},
        {"d",                     "DirectionChangeSlider", Action::PushUp,    kDriving,           "junction right"},
        {"space",                 "Brake",                 Action::Hold,      kDriving,           "brake"},
        {"h",                     "Horn",                  Action::Hold,      kDriving,           "horn"},
        {"r",                     "Reverse",               Action::Hold,      kDriving,           "reverse"},
        {"c",                     "CameraButton",          Action::Hold,      kDriving,           "camera view"},
        {"p",                     "PauseButton",           Action::Hold,      kDriving,           "pause"},
        {"l",                     "Light",                 Action::Hold,      kDriving,           "lights"},
        {"m",                     "Sound",                 Action::Hold,      kDriving | kPanels, "sound on or off"},
        {"return",                "InsOkButton",           Action::Hold,      kTutorial,          "tutorial: OK"},
        {"return",                "Halt",                  Action::Hold,      kTutorial,          "tutorial: OK"},
        {"p",                     "Resume",                Action::Hold,      kPanels,            "resume"},
        {"r",                     "Retry",                 Action::Hold,      kPanels,            "retry"},
        {"l",                     "RestartFromStation",    Action::Hold,      kPanels,            "restart from last station"},
        {"h",                     "Home",                  Action::Hold,      kPanels,            "home"},
        {"n",                     "NextLevel",             Action::Hold,      kPanels,            "next level"},
        {"return",                "NextLevel",             Action::Hold,      kPanels,            "next level"},
        {"g",                     "MoreGames",             Action::Hold,      kPanels,            "more games"},
        {"o",                     "Settings",              Action::Hold,      kPanels,            "settings"},
        {"pad dpup",              "Accelerometer",         Action::SlideUp,   kDriving,           "throttle up",          kThrottleRate},
        {"pad left stick up",     "Accelerometer",         Action::SlideUp,   kDriving,           "throttle up",          kThrottleRate},
        {"pad dpdown",            "Accelerometer",         Action::SlideDown, kDriving,           "throttle down",        kThrottleRate},
        {"pad left stick down",   "Accelerometer",         Action::SlideDown, kDriving,           "throttle down",        kThrottleRate},
        {"pad dpleft",            "DirectionChangeSlider", Action::PushDown,  kDriving,           "junction left"},
        {"pad left stick left",   "DirectionChangeSlider", Action::PushDown,  kDriving,           "junction left"},
        {"pad dpright",           "DirectionChangeSlider", Action::PushUp,    kDriving,           "junction right"},
        {"pad left stick right",  "DirectionChangeSlider", Action::PushUp,    kDriving,           "junction right"},
        {"pad b",                 "Brake",                 Action::Hold,      kDriving,           "brake"},
        {"pad right trigger",     "Brake",                 Action::Hold,      kDriving,           "brake"},
        {"pad a",                 "Horn",                  Action::Hold,      kDriving,           "horn"},
        {"pad x",                 "Reverse",               Action::Hold,      kDriving,           "reverse"},
        {"pad y",                 "CameraButton",          Action::Hold,      kDriving,           "camera view"},
        {"pad start",             "PauseButton",           Action::Hold,      kDriving,           "pause"},
        {"pad leftshoulder",      "Light",                 Action::Hold,      kDriving,           "lights"},
        {"pad rightshoulder",     "Sound",                 Action::Hold,      kDriving | kPanels, "sound on or off"},
        {"pad start",             "InsOkButton",           Action::Hold,      kTutorial,          "tutorial: OK"},
        {"pad start",             "Halt",                  Action::Hold,      kTutorial,          "tutorial: OK"},
        {"pad start",             "Resume",                Action::Hold,      kPanels,            "resume"},
        {"pad x",                 "Retry",                 Action::Hold,      kPanels,            "retry"},
        {"pad leftshoulder",      "RestartFromStation",    Action::Hold,      kPanels,            "restart from last station"},
        {"pad y",                 "Home",                  Action::Hold,      kPanels,            "home"},
        {"pad a",                 "NextLevel",             Action::Hold,      kPanels,            "next level"},
    };
    // The reference stays valid until the program ends, so callers may keep it without copying the
    // table.
    return table;
}

}  // namespace railhop::content
