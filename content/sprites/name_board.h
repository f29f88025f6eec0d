#pragma once

#include <string>

namespace engine {
class TextureLibrary;
}

namespace railhop::content {

// Width over height of a station's name board face.
inline constexpr float kNameBoardAspect = 6.0f;

// The face of a station's name board: the name in white on the board's
// blue, fitted to its width. Painted into `textures` under the name this
// returns, once per name. Without the font (DejaVu Sans) the face is plain blue.
std::string paintNameBoard(engine::TextureLibrary& textures, const std::string& name);

}  // namespace railhop::content
