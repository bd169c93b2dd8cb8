// ColourVision: what a picture looks like to a viewer with deuteranopia or protanopia, by the colour
// matrices of Machado, Oliveira and Fernandes (2009, severity 1), applied in linear light.
#pragma once

#include <cstdint>
#include <vector>

namespace cc::ColourVision {

enum class Kind { Deuteranopia, Protanopia };
inline constexpr Kind kKinds[] = {Kind::Deuteranopia, Kind::Protanopia};
const char* Name(Kind kind);

// Turns RGBA pixels (8 bits a channel) in place; alpha is kept.
void Simulate(std::vector<uint8_t>& rgba, Kind kind);

}  // namespace cc::ColourVision
