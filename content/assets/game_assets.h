#pragma once

namespace railhop::content {

// Starts painting the game's pictures and making its clips on another
// thread, once per run of the program, so that the first scene that needs
// them (ensureGameSprites, ensureGameSounds) finds them ready or nearly so.
// The boot scene starts it.
void startMakingGameAssets();

}  // namespace railhop::content
