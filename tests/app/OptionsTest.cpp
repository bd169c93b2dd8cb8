/*
 * Hands ParseOptions argument lists without a program name and checks either the returned options
 * or the error text. A refused list must give no value and one exact message, while an accepted
 * list must fill the matching fields. The usage text is checked on its own, for its flags and for
 * the length of its lines.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

namespace cc {
namespace {

struct Bad {
  std::vector<std::string> args;
  std::string error;
};

// Asking for the version or for help also yields no value, and error then holds the bare word
// "version" or "help" instead of a complaint.
TEST(OptionsTest, EveryRefusalNamesTheOptionAndWhatItNeeds) {
  const std::vector<Bad> cases = {
      {{"--dt", "0"}, "--dt needs a frame time in seconds from 0.001 to 1, got '0'"},
      {{"--dt", "nan"}, "--dt needs a frame time in seconds from 0.001 to 1, got 'nan'"},
      {{"--max-seconds", "-1"}, "--max-seconds needs a number of seconds from 0 to 1000000, got '-1'"},
      {{"--seed", "-3"}, "--seed needs a non-negative integer, got '-3'"},
      {{"--size", "10x2000"}, "--size needs WIDTHxHEIGHT in pixels (16..8192), got '10x2000'"},
      {{"--safe-insets", "1,2,3"},
       "--safe-insets needs LEFT,TOP,RIGHT,BOTTOM in pixels (0..4096), got '1,2,3'"},
      {{"--script"}, "option --script needs a value"},
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--headless", "--version"}, "version"},
      {{"-h"}, "help"},
  };
  for (const Bad& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseOptions(c.args, error).has_value()) << c.args[0];
    EXPECT_EQ(error, c.error) << c.args[0];
  }
}

TEST(OptionsTest, ValuesLandInTheirFields) {
  std::string error;
  auto o = ParseOptions(
      {"--headless", "--seed", "12", "--dt", "0.02", "--set", "a=1", "--set", "b=2", "--size", "1536x2048",
       "--safe-insets", "0,140,0,100", "--script", "s.jsonl", "--max-seconds", "30"},
      error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->seed, 12u);
  EXPECT_TRUE(o->seedGiven);
  EXPECT_FLOAT_EQ(*o->dt, 0.02f);
  // The extra parentheses keep the macro from splitting the braced list at its comma. Repeated
  // --set values must keep their order.
  EXPECT_EQ(o->sets, (std::vector<std::string>{"a=1", "b=2"}));
  EXPECT_EQ(o->width, 1536);
  EXPECT_EQ(o->height, 2048);
  EXPECT_TRUE(o->sizeGiven);
  // The order is left, top, right, bottom, so 140 is the second number of "0,140,0,100".
  EXPECT_FLOAT_EQ(o->safeInsets.top, 140);
  EXPECT_EQ(o->scriptPath, "s.jsonl");
  EXPECT_FLOAT_EQ(*o->maxSeconds, 30);
}

TEST(OptionsTest, TheUsageTextNamesEveryOptionWithinItsWidth) {
  const std::string usage = UsageText();
  for (const char* flag : {"--headless", "--fresh", "--store PATH", "--data-dir DIR", "[--set KEY=VALUE]...",
                           "--seed N", "--dt SECONDS", "--script FILE", "--autoplay", "--monkey",
                           "--record FILE", "--max-seconds S", "--dump FILE", "--screenshot FILE",
                           "--size WxH", "--safe-insets L,T,R,B", "--fps", "--verbose", "carchain --version"})
    EXPECT_NE(usage.find(flag), std::string::npos) << flag;
  size_t from = 0;
  while (from < usage.size()) {
    const size_t end = usage.find('\n', from);
    // The length leaves out the newline, and from then steps past it, so the walk relies on the
    // last line ending in one.
    EXPECT_LE(end - from, 108u) << usage.substr(from, end - from);
    from = end + 1;
  }
}

}  // namespace
}  // namespace cc
