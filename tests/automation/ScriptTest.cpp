/*
 * Checks automation commands at two levels: single JSON values go through ValidateCommand, whole
 * script texts through ParseScript. ValidateCommand returns a problem text, empty for a valid
 * command, and reports the kind through its second argument. ParseScript returns the list of
 * commands, or nothing and a message that begins with the file name and line. Messages are
 * compared by part or by beginning, so their remaining wording is free to change.
 */
#include <gtest/gtest.h>

#include "automation/Script.h"

namespace cc {
namespace {

struct Case {
  const char* command;
  const char* kind;     // expected kind when valid
  const char* problem;  // part of the expected message, or "" for a valid command
};

// What the page or a script file may send, well and badly formed.
TEST(ScriptTest, CommandsAreCheckedBeforeTheyRun) {
  const Case cases[] = {
      {R"({"frames": 3})", "frames", ""},
      {R"({"frames": -1})", "", "non-negative integer"},
      {R"({"frames": 1.5})", "", "non-negative integer"},
      {R"({"wait": "soon"})", "", "non-negative number"},
      {R"({"until": "idle", "timeout": 0})", "", "positive number"},
      {R"({"chain": [3, 4, 5]})", "chain", ""},
      {R"({"chain": [3, -4]})", "", "cell indices"},
      {R"({"chain": []})", "", "non-empty list"},
      {R"({"pointer": {"down": [10, 20.5]}})", "pointer", ""},
      {R"({"pointer": {"down": [10]}})", "", "\"pointer\" needs"},
      {R"({"pointer": {"down": [1, 2], "up": true}})", "", "\"pointer\" needs"},
      {R"({"set": {"coinCount": 77, "AiName": "Mia"}})", "set", ""},
      {R"({"set": {"coinCount": 2147483647, "low": -2147483648}})", "set", ""},
      {R"({"set": {"coinCount": 2147483648}})", "", "'coinCount' must be an integer or a string"},
      {R"({"set": {"coinCount": -2147483649}})", "", "'coinCount' must be an integer or a string"},
      {R"({"set": {"volume": 0.5}})", "", "'volume' must be an integer or a string"},
      {R"({"set": [1]})", "", "object of keys"},
      {R"({"set": {"coinCount\u0000x": "oops"}})", "",
       R"("set": the key "coinCount\u0000x" holds a control)"},
      {R"({"set": {"": 1}})", "", "the key is empty"},
      {R"({"bogus": 1})", "", "unknown command"},
      {R"({"frames": 1, "wait": 1})", "", "one of the keys"},
      {R"([1, 2])", "", "must be a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // Parses without exceptions; each row has to be valid JSON, so that a refusal comes from
    // ValidateCommand and not from the parser.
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
  // The broken line has 12 characters, so the parser gives up at column 13, just past its end.
  EXPECT_EQ(error.rfind("s.jsonl:2:13: not valid JSON", 0), 0u) << error;
  EXPECT_FALSE(ParseScript("{\"set\": {\"coinCount\": 99999999999}}\n", "t.jsonl", error));
  EXPECT_EQ(error.rfind("t.jsonl:1: ", 0), 0u) << error;
}

}  // namespace
}  // namespace cc
