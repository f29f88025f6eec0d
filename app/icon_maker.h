#pragma once

namespace railhop {

struct LaunchOptions;

// railhop --icons FOLDER: the program's icon at 64, 128 and 256 pixels,
// drawn from the first train as the train selection shows it, into
// FOLDER/railhop-SIZE.png (app/desktop/icons holds the ones installed).
// Needs a display; 0 when all three were written.
int drawIcons(const LaunchOptions& options);

}  // namespace railhop
