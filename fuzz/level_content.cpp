// The level content loader on any text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/LevelContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  // Searching with rfind from position 0 matches only a prefix, so a refusal must begin with the
  // file name.
  if (!cc::ParseLevelContent(text, "levels.json", error) && error.rfind("levels.json:", 0) != 0)
    __builtin_trap();
  return 0;
}
