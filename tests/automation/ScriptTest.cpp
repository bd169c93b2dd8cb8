/*
 * Feeds command texts to the script reader and checks which are accepted, under which kind, and
 * what a refusal says. One test parses each row of a table to JSON and hands it to
 * ValidateCommand, which returns a message, empty for a good command, and sets the kind through
 * its second argument. The other gives whole scripts to ParseScript, which yields the commands
 * with their kind and line number, or nothing plus an error that begins with the file name and
 * line.
 */
#include <gtest/gtest.h>

#include <string>

#include "automation/Script.h"

namespace cc {
namespace {

// A non-empty problem is what marks a row as refused; the loop then leaves kind uncompared, so
// those rows keep it empty.
struct Case {
  std::string command;
  const char* kind;     // expected kind when valid
  const char* problem;  // part of the expected message, or "" for a valid command
};

// prefix, then n items separated by commas (each '#' in item replaced by its number), then suffix.
std::string Repeated(const std::string& prefix, const std::string& item, int n, const std::string& suffix) {
  std::string out = prefix;
  for (int i = 0; i < n; ++i) {
    std::string one = item;
    // Only the first '#' of an item is replaced. The number keeps generated object keys apart:
    // "k#" with n = 257 gives k0 to k256, while equal keys would collapse into one and never pass
    // the limit of 256.
    if (size_t at = one.find('#'); at != std::string::npos) one.replace(at, 1, std::to_string(i));
    // The comma goes before each item but the first: item "1" with n = 3 adds 1,1,1.
    out += (i ? "," : "") + one;
  }
  return out + suffix;
}

// What the page or a script file may send, well and badly formed.
TEST(ScriptTest, CommandsAreCheckedBeforeTheyRun) {
  // Cut to 32 bits, 4294967296 would become 0 and 4294967299 would become 3, both plausible cell
  // indices, so the range has to be checked on the full value. Several limits are met from both
  // sides: 1024 chain entries pass and 1025 fail.
  const Case cases[] = {
      {R"({"frames": 3})", "frames", ""},
      {R"({"frames": -1})", "", "non-negative integer"},
      {R"({"frames": 1.5})", "", "non-negative integer"},
      {R"({"wait": "soon"})", "", "non-negative number"},
      {R"({"until": "idle", "timeout": 0})", "", "positive number"},
      {R"({"chain": [3, 4, 5]})", "chain", ""},
      {R"({"chain": [3, -4]})", "", "entry 1 needs a cell index"},
      {R"({"chain": []})", "", "non-empty list"},
      {R"({"pointer": {"down": [10, 20.5]}})", "pointer", ""},
      {R"({"pointer": {"down": [10]}})", "", "\"pointer\" needs"},
      {R"({"pointer": {"down": [1, 2], "up": true}})", "", "\"pointer\" needs"},
      {R"({"set": {"coinCount": 77, "AiName": "Mia"}})", "set", ""},
      {R"({"set": {"coinCount": 2147483647, "low": -2147483648}})", "set", ""},
      {R"({"set": {"coinCount": 2147483648}})", "", "'coinCount' must be an integer or a string"},
      {R"({"set": {"coinCount": -2147483649}})", "", "'coinCount' must be an integer or a string"},
      {R"({"set": {"volume": 0.5}})", "", "'volume' must be an integer or a string"},
      {R"({"set": [1]})", "", "needs an object of"},
      {R"({"set": {"coinCount\u0000x": "oops"}})", "",
       R"("set": the key "coinCount\u0000x" holds a control)"},
      {R"({"set": {"": 1}})", "", "the key is empty"},
      {R"({"bogus": 1})", "", "unknown command"},
      {R"({"frames": 1, "wait": 1})", "", "one of the keys"},
      {R"([1, 2])", "", "must be a JSON object"},
      // Every value within the bounds its option or its kind has: nothing wraps, hangs or fills memory.
      {R"({"dt": 0.001})", "dt", ""},
      {R"({"dt": 1e-30})", "", "\"dt\" needs a frame time in seconds from 0.001 to 1"},
      {R"({"dt": 1.5})", "", "from 0.001 to 1"},
      {R"({"press": 65535})", "press", ""},
      {R"({"press": 4294967296})", "", "\"press\" needs a cell index (an integer from 0 to 65535)"},
      {R"({"move": 18446744073709551615})", "", "from 0 to 65535"},
      {R"({"chain": [1, 4294967299]})", "", "\"chain\" entry 1 needs a cell index"},
      {Repeated(R"({"chain": [)", "1", 1024, "]}"), "chain", ""},
      {Repeated(R"({"chain": [)", "1", 1025, "]}"), "", "at most 1024 cell indices"},
      {Repeated(R"({"set": {)", R"("k#": 1)", 257, "}}"), "", "\"set\" needs an object of at most 256 keys"},
      {R"({"pointer": {"move": [-100000, 100000]}})", "pointer", ""},
      {R"({"pointer": {"down": [1e300, 0]}})", "", "numbers from -100000 to 100000 pixels"},
      {R"({"pointer": {"move": [0, -1e6]}})", "", "numbers from -100000 to 100000 pixels"},
      {R"({"tap": ")" + std::string(257, 'a') + R"("})", "",
       "\"tap\" needs a control name of at most 256 bytes"},
      {R"({"until": ")" + std::string(257, 'a') + R"("})", "", "at most 256 bytes"},
      {R"({"dump": ")" + std::string(4097, 'd') + R"("})", "", "\"dump\" needs a file name of at most 4096"},
      {R"({"screenshot": ""})", "", "\"screenshot\" needs a file name"},
      {R"({"set": {")" + std::string(257, 'k') + R"(": 1}})", "",
       "a key is 257 bytes long; the limit is 256"},
      {R"({"set": {"AiName": ")" + std::string(65537, 'n') + R"("}})", "", "longer than 65536 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value. The
    // check below stops the test there, which keeps a typing slip in the table from passing for a
    // refusal by ValidateCommand.
    const nlohmann::json command = nlohmann::json::parse(c.command, nullptr, false);
    ASSERT_FALSE(command.is_discarded());
    std::string kind;
    const std::string problem = ValidateCommand(command, kind);
    if (*c.problem == '\0') {
      EXPECT_EQ(problem, "");
      EXPECT_EQ(kind, c.kind);
    } else {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
  }
}

TEST(ScriptTest, AScriptFailsAtItsFirstBadLineNamingFileAndLine) {
  std::string error;
  auto ok = ParseScript("# warm up\n{\"frames\": 2}\n\n{\"chain\": [1, 2]}\n", "s.jsonl", error);
  ASSERT_TRUE(ok);
  ASSERT_EQ(ok->size(), 2u);
  EXPECT_EQ((*ok)[1].line, 4);
  EXPECT_EQ((*ok)[1].kind, "chain");

  EXPECT_FALSE(ParseScript("{\"frames\": 2}\n{\"frames\": 2\n", "s.jsonl", error));
  // The second line has 12 characters and lacks its closing brace, so the error points at column
  // 13, just past its end. rfind from position 0 makes this a test of how the message begins.
  EXPECT_EQ(error.rfind("s.jsonl:2:13: not valid JSON", 0), 0u) << error;
  // This line is valid JSON, but its number does not fit a 32-bit integer; the refusal names the
  // line without a column.
  EXPECT_FALSE(ParseScript("{\"set\": {\"coinCount\": 99999999999}}\n", "t.jsonl", error));
  EXPECT_EQ(error.rfind("t.jsonl:1: ", 0), 0u) << error;
}

}  // namespace
}  // namespace cc
