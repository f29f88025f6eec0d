#pragma once

#include <memory>
#include <span>

#include "content/data/content_library.h"

namespace engine {
class Runtime;
}

namespace railhop::content {

// The gameplay scenes: each theme of the content library that has levels
// is registered under its scene name and built in steps (the world and the
// trains, then one level per step, then the HUD), so that the loading scene
// can show progress. Every data file is read and checked first; if one is
// broken, the error (file:line:column: what) goes to the log and no theme
// scene is registered, so nothing half-built can run.
void registerThemeScenes(engine::Runtime& runtime);

// The same from other data files (tests bring their own); false when one is broken.
bool registerThemeScenes(engine::Runtime& runtime, std::span<const DataFile> files);

// The same from a library already read and checked (benchmarks make levels of their own).
void registerThemeScenes(engine::Runtime& runtime, const std::shared_ptr<const ContentLibrary>& library);

}  // namespace railhop::content
