#pragma once

#include <string>

namespace engine {
class Runtime;
}

namespace railhop::content {

// The level map's own pictures, under these names.
namespace map_art {
inline constexpr const char* kMarkerOpen = "map_marker_open";      // a station roundel
inline constexpr const char* kMarkerLocked = "map_marker_locked";  // greyed, with a padlock
inline constexpr const char* kGate = "map_gate";                   // a barrier with a padlock
inline constexpr const char* kRibbon = "ui_ribbon";                // a title banner, white to be tinted
inline constexpr const char* kClose = "icon_close";
inline constexpr const char* kStops = "icon_stops";  // a station sign
inline constexpr const char* kTrack = "icon_track";  // a piece of track, for the XP row
}  // namespace map_art

// A digit of the numbers on the markers, 0 to 9: white with a shadow.
std::string markerDigit(int digit);

// Paints the map's pictures for this run if it has none yet.
void ensureLevelMapArt(engine::Runtime& runtime);

}  // namespace railhop::content
