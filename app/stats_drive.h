#pragma once

namespace railhop {

// The drive of a `--stats --after` run, the same every time: the throttle
// open up to a little under the limit, shut above it, and the brake on when
// the train is well over it.
void driveForStats();

}  // namespace railhop
