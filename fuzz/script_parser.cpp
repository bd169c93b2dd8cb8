// The script parser on any text: it accepts or refuses with a message, and never crashes or hangs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "automation/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto commands = cc::ParseScript(text, "fuzz.jsonl", error);
  if (!commands && error.rfind("fuzz.jsonl:", 0) != 0) __builtin_trap();  // a refusal names file and line
  return 0;
}
