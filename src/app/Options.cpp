/*
 * Turns the argument list into an Options value, driven by one table that also yields the usage
 * text, so a new row reaches both. ParseOptions finds the row for each argument, takes the next
 * argument as its value if the row names one, and lets the row's apply check and store it. The
 * first problem ends the parse and the half-filled Options is dropped. A repeated option
 * overwrites its earlier value, except --set, which collects them.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <functional>

namespace cc {

namespace {
// The whole text must be a number: "1.5x" leaves end short of the terminator, and "1e99" overflows
// to infinity, which isfinite refuses along with "nan". out is written even on failure, so callers
// pass a local.
bool ParseFloat(const std::string& s, float& out) {
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return !s.empty() && end && *end == '\0' && std::isfinite(out);
}
// from_chars takes no sign, leading space or 0x prefix for an unsigned number, so "-1" is refused
// rather than wrapped, and too large a value sets ec. Comparing ptr with the end refuses trailing
// text such as "12x".
bool ParseU64(const std::string& s, uint64_t& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// One command-line option. A switch has no value name; an option with a value gets it as `v` and returns
// an error message, or "" when the value is good.
struct OptionSpec {
  const char* flag;
  const char* value;  // the value's name in the usage text, or null for a switch
  std::function<std::string(Options& o, const std::string& v)> apply;
  bool repeats = false;  // "..." in the usage text
};

// Both bounds are allowed values. out changes only on success, and message is the start of the
// error, to which the refused text is added.
std::string Floats(float& out, const std::string& v, float lo, float hi, const std::string& message) {
  float f;
  if (!ParseFloat(v, f) || f < lo || f > hi) return message + ", got '" + v + "'";
  out = f;
  return "";
}

std::string Size(Options& o, const std::string& v) {
  auto x = v.find('x');
  uint64_t w = 0, h = 0;
  // The split is at the first x, so "10x20x30" fails because "20x30" is no number. The limits are
  // checked on the 64-bit values, before the casts to int could cut them.
  if (x == std::string::npos || !ParseU64(v.substr(0, x), w) || !ParseU64(v.substr(x + 1), h) || w < 16 ||
      h < 16 || w > 8192 || h > 8192)
    return "--size needs WIDTHxHEIGHT in pixels (16..8192), got '" + v + "'";
  o.width = static_cast<int>(w);
  o.height = static_cast<int>(h);
  o.sizeGiven = true;
  return "";
}

// Pixels a notch or home indicator takes at each edge: LEFT,TOP,RIGHT,BOTTOM.
std::string SafeInsets(Options& o, const std::string& v) {
  uint64_t side[4] = {0, 0, 0, 0};
  size_t from = 0;
  bool ok = true;
  for (int k = 0; k < 4 && ok; ++k) {
    // The last part runs to the end of the text: "1,2,3,4,5" leaves "4,5" for it, which ParseU64
    // refuses, while "1,2" fails at its second part for want of a comma. After a missing comma the
    // loop stops, so the wrapped value of from is not used.
    const size_t comma = k < 3 ? v.find(',', from) : v.size();
    ok = comma != std::string::npos && ParseU64(v.substr(from, comma - from), side[k]) && side[k] <= 4096;
    from = comma + 1;
  }
  if (!ok) return "--safe-insets needs LEFT,TOP,RIGHT,BOTTOM in pixels (0..4096), got '" + v + "'";
  o.safeInsets = {static_cast<float>(side[0]), static_cast<float>(side[1]), static_cast<float>(side[2]),
                  static_cast<float>(side[3])};
  return "";
}

// Stores the value unchecked; an empty path then reads as an option not given.
std::function<std::string(Options&, const std::string&)> Text(std::string Options::*field) {
  return [field](Options& o, const std::string& v) {
    o.*field = v;
    return std::string();
  };
}
std::function<std::string(Options&, const std::string&)> Switch(bool Options::*field) {
  return [field](Options& o, const std::string&) {
    o.*field = true;
    return std::string();
  };
}

// In the order the usage text lists them.
const std::vector<OptionSpec>& Specs() {
  static const std::vector<OptionSpec> specs = {
      {"--headless", nullptr, Switch(&Options::headless)},
      {"--fresh", nullptr, Switch(&Options::fresh)},
      {"--store", "PATH", Text(&Options::storePath)},
      {"--data-dir", "DIR", Text(&Options::dataDir)},
      {"--set", "KEY=VALUE",
       [](Options& o, const std::string& v) {
         o.sets.push_back(v);
         return std::string();
       },
       true},
      {"--seed", "N",
       [](Options& o, const std::string& v) {
         if (!ParseU64(v, o.seed)) return "--seed needs a non-negative integer, got '" + v + "'";
         o.seedGiven = true;
         return std::string();
       }},
      {"--dt", "SECONDS",
       [](Options& o, const std::string& v) {
         float f = 0;
         std::string e =
             Floats(f, v, kMinFrameTime, kMaxFrameTime, "--dt needs a frame time in seconds from 0.001 to 1");
         if (e.empty()) o.dt = f;
         return e;
       }},
      {"--script", "FILE", Text(&Options::scriptPath)},
      {"--autoplay", nullptr, Switch(&Options::autoplay)},
      {"--monkey", nullptr, Switch(&Options::monkey)},
      {"--record", "FILE", Text(&Options::recordPath)},
      {"--max-seconds", "S",
       [](Options& o, const std::string& v) {
         // The optional keeps a limit of 0, which is accepted and ends the run before its first
         // step, apart from no limit at all.
         float f = 0;
         std::string e =
             Floats(f, v, 0, kMaxRunSeconds, "--max-seconds needs a number of seconds from 0 to 1000000");
         if (e.empty()) o.maxSeconds = f;
         return e;
       }},
      {"--dump", "FILE", Text(&Options::dumpPath)},
      {"--screenshot", "FILE", Text(&Options::screenshotPath)},
      {"--size", "WxH", Size},
      {"--safe-insets", "L,T,R,B", SafeInsets},
      {"--fps", nullptr, Switch(&Options::showFps)},
      {"--full-detail", nullptr, Switch(&Options::fullDetail)},
      {"--verbose", nullptr, Switch(&Options::verbose)},
  };
  return specs;
}
}  // namespace

std::string UsageText() {
  constexpr size_t kWidth = 108;
  const std::string lead = "usage: carchain ";
  std::string text = lead, line;
  for (const OptionSpec& s : Specs()) {
    std::string item = std::string("[") + s.flag + (s.value ? std::string(" ") + s.value : "") + "]" +
                       (s.repeats ? "..." : "");
    // An item stays on the line if the total is at most 108: 16 for the lead, 80 so far, a space
    // and 11 more just fit. The check for an empty line keeps an overlong item from leaving a
    // blank line before it.
    if (!line.empty() && lead.size() + line.size() + 1 + item.size() > kWidth) {
      text += line + "\n" + std::string(lead.size(), ' ');
      line.clear();
    }
    line += (line.empty() ? "" : " ") + item;
  }
  return text + line + "\n       carchain --version\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // These count only where an option is expected: in "--script --help" the second word is the
    // script's path, and an earlier bad option is reported first.
    if (a == "--help" || a == "-h" || a == "--version") {
      error = a == "--version" ? "version" : "help";
      return std::nullopt;
    }
    const OptionSpec* spec = nullptr;
    for (const OptionSpec& s : Specs())
      if (a == s.flag) spec = &s;
    if (!spec) {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
    std::string value;
    if (spec->value) {
      if (i + 1 >= args.size()) {
        error = "option " + a + " needs a value";
        return std::nullopt;
      }
      // Moving i on keeps the value from being read as an option, even when it starts with dashes.
      value = args[++i];
    }
    if (std::string problem = spec->apply(o, value); !problem.empty()) {
      error = problem;
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace cc
