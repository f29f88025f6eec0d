#pragma once

namespace railhop::content {

class LevelSite;

// The rails of the line with their track bed and telegraph poles, then
// each junction: its board, turnout, spur and buffer stop, and its guard.
void buildTrack(LevelSite& site);

// The buffer stops behind the start and at the end of the line.
void buildEndsOfTheLine(LevelSite& site);

}  // namespace railhop::content
