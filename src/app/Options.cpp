#include "app/Options.h"

#include <charconv>
#include <cmath>

namespace cc {

namespace {
bool ParseFloat(const std::string& s, float& out) {
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return !s.empty() && end && *end == '\0' && std::isfinite(out);
}
bool ParseU64(const std::string& s, uint64_t& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}
}  // namespace

std::string UsageText() {
  return "usage: carchain [--headless] [--fresh] [--store PATH] [--data-dir DIR] [--set KEY=VALUE]...\n"
         "                [--seed N] [--dt SECONDS] [--script FILE | --replay FILE] [--autoplay] [--monkey]\n"
         "                [--record FILE] [--max-seconds S] [--dump FILE] [--screenshot FILE] [--size WxH]\n"
         "                [--safe-insets L,T,R,B] [--fps] [--verbose]\n"
         "       carchain --version\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  auto need = [&](size_t& i, const std::string& flag, std::string& value) {
    if (i + 1 >= args.size()) {
      error = "option " + flag + " needs a value";
      return false;
    }
    value = args[++i];
    return true;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fresh") {
      o.fresh = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--monkey") {
      o.monkey = true;
    } else if (a == "--record") {
      if (!need(i, a, o.recordPath)) return std::nullopt;
    } else if (a == "--fps") {
      o.showFps = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--store") {
      if (!need(i, a, o.storePath)) return std::nullopt;
    } else if (a == "--data-dir") {
      if (!need(i, a, o.dataDir)) return std::nullopt;
    } else if (a == "--set") {
      if (!need(i, a, v)) return std::nullopt;
      o.sets.push_back(v);
    } else if (a == "--seed") {
      if (!need(i, a, v)) return std::nullopt;
      if (!ParseU64(v, o.seed)) {
        error = "--seed needs a non-negative integer, got '" + v + "'";
        return std::nullopt;
      }
      o.seedGiven = true;
    } else if (a == "--dt") {
      float f;
      if (!need(i, a, v)) return std::nullopt;
      if (!ParseFloat(v, f) || f < kMinFrameTime || f > kMaxFrameTime) {
        error = "--dt needs a frame time in seconds from 0.001 to 1, got '" + v + "'";
        return std::nullopt;
      }
      o.dt = f;
    } else if (a == "--script" || a == "--replay") {
      if (!o.scriptPath.empty()) {
        error = "give one of --script and --replay, once";
        return std::nullopt;
      }
      if (!need(i, a, o.scriptPath)) return std::nullopt;
      o.replay = a == "--replay";
    } else if (a == "--max-seconds") {
      float f;
      if (!need(i, a, v)) return std::nullopt;
      if (!ParseFloat(v, f) || f < 0 || f > kMaxRunSeconds) {
        error = "--max-seconds needs a number of seconds from 0 to 1000000, got '" + v + "'";
        return std::nullopt;
      }
      o.maxSeconds = f;
    } else if (a == "--dump") {
      if (!need(i, a, o.dumpPath)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!need(i, a, o.screenshotPath)) return std::nullopt;
    } else if (a == "--size") {
      if (!need(i, a, v)) return std::nullopt;
      auto x = v.find('x');
      uint64_t w = 0, h = 0;
      if (x == std::string::npos || !ParseU64(v.substr(0, x), w) || !ParseU64(v.substr(x + 1), h) || w < 16 ||
          h < 16 || w > 8192 || h > 8192) {
        error = "--size needs WIDTHxHEIGHT in pixels (16..8192), got '" + v + "'";
        return std::nullopt;
      }
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
      o.sizeGiven = true;
    } else if (a == "--safe-insets") {
      // Pixels a notch or home indicator takes at each edge: LEFT,TOP,RIGHT,BOTTOM.
      if (!need(i, a, v)) return std::nullopt;
      uint64_t side[4] = {0, 0, 0, 0};
      size_t from = 0;
      bool ok = true;
      for (int k = 0; k < 4 && ok; ++k) {
        const size_t comma = k < 3 ? v.find(',', from) : v.size();
        ok = comma != std::string::npos && ParseU64(v.substr(from, comma - from), side[k]) && side[k] <= 4096;
        from = comma + 1;
      }
      if (!ok) {
        error = "--safe-insets needs LEFT,TOP,RIGHT,BOTTOM in pixels (0..4096), got '" + v + "'";
        return std::nullopt;
      }
      o.safeInsets = {static_cast<float>(side[0]), static_cast<float>(side[1]), static_cast<float>(side[2]),
                      static_cast<float>(side[3])};
    } else if (a == "--help" || a == "-h") {
      error = "help";
      return std::nullopt;
    } else if (a == "--version") {
      error = "version";
      return std::nullopt;
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  if (o.monkey && o.dt) {
    error =
        "--dt cannot be used with --monkey, which picks its own frame times (1/120 to 1/30 s, with stalls "
        "of 0.1 to 1 s); replay its record for fixed ones";
    return std::nullopt;
  }
  if (o.monkey && !o.scriptPath.empty()) {
    error = "--monkey plays by itself: it takes no --script or --replay";
    return std::nullopt;
  }
  return o;
}

}  // namespace cc
