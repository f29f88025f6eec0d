#pragma once

#include <string>

namespace railhop::content {

// The pages' pictures of the trains and of the themes' places, by texture
// name: train 1 to 10, theme picture 0 to 9 (the level popup's own table).
std::string trainPicture(int train);
std::string themePicture(int index);

}  // namespace railhop::content
