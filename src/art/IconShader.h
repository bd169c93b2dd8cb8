// IconShader: the GLSL that paints the game's own shapes (ShapeArt::shader).
#pragma once

#include <string>

namespace cc {

// Defines `icon` for every shape of kArtShapeNames, each named by its SHAPE_<name> define.
std::string IconShaderSource();

}  // namespace cc
