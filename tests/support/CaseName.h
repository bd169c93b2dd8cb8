// Names for the cases of a parametrised test, made from text: letters and digits stay, every other run of
// characters becomes one '_'. GoogleTest accepts only such names, and they read the same in every build.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

inline std::string CaseName(std::string_view text) {
  std::string name;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += c;
    } else if (name.empty() || name.back() != '_') {
      name += '_';
    }
  }
  return name.empty() ? "empty" : name;
}
