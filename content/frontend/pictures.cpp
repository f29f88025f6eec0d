#include "content/frontend/pictures.h"

namespace railhop::content {

std::string trainPicture(int train) { return "picture_train_" + std::to_string(train); }

std::string themePicture(int index) { return "picture_theme_" + std::to_string(index); }

}  // namespace railhop::content
