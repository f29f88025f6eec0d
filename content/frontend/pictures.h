#pragma once

#include <filesystem>
#include <string>

namespace engine {
class Runtime;
}

namespace railhop::content {

// The pages' pictures of the trains and of the themes' places, by texture
// name: train 1 to 10, theme picture 0 to 9 (the level popup's own table).
std::string trainPicture(int train);
std::string themePicture(int index);

// Makes every picture ready for this run: read from the picture cache when
// it holds the pictures of this content, otherwise drawn now from the
// game's own trains and theme looks and kept there for the next run. A
// run without a renderer that makes frames needs none and gets none.
void preparePictures(engine::Runtime& runtime);

// Where pictures of this content are kept: $XDG_CACHE_HOME/railhop/pictures/
// (or ~/.cache/...) and a folder named for the content they show. Empty
// when there is no such place.
std::filesystem::path pictureCacheFolder();

}  // namespace railhop::content
