// Content files that are not JSON, or are nested past any sane depth, are refused with the file, line and
// column of the fault, and without recursing over the text.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/JsonInput.h"
#include "content/BoardContent.h"
#include "content/LevelContent.h"

namespace cc {
namespace {

using Parser = std::function<bool(const std::string& text, std::string& error)>;

// Both parsers are brought to one signature, true when the text is accepted, so one table can
// drive either. The file name passed here only has to turn up in the message; the text itself
// comes from the table.
const Parser kLevels = [](const std::string& text, std::string& error) {
  return ParseLevelContent(text, "levels.json", error).has_value();
};
const Parser kBoard = [](const std::string& text, std::string& error) {
  return ParseBoardContent(text, "board.json", error).has_value();
};

TEST(ContentTextTest, BrokenTextIsRefusedNamingLineAndColumn) {
  // Two million characters of balanced brackets: a parser that called itself for each level would
  // run out of stack here.
  const std::string deep = std::string(1000000, '[') + std::string(1000000, ']');
  struct Case {
    const char* what;
    const Parser& parse;
    std::string text;
    std::string message;  // the start of the expected message
  };
  // Columns start at 1, and text that breaks off is reported one past its last character. In "deep
  // levels" the object is level 1 and its 11 characters come before the brackets, so the 32nd
  // bracket, at column 43, opens level 33. In "columns count characters" the three characters in
  // the string take 9 bytes, yet x is at column 19, not 25. Strings holding a NUL are given a
  // length, since building them from the bare literal would stop at the NUL.
  const Case cases[] = {
      {"truncated levels", kLevels,
       "{\"levels\": [\n  {\"totalMovesInLevel\": 5,\n   \"carColorRequiredRed\": 2",
       "levels.json:3:28: not valid JSON: syntax error"},
      {"stray comma", kLevels, "{\"levels\": [\n  {\"totalMovesInLevel\": 5,}\n]}",
       "levels.json:2:27: not valid JSON: syntax error"},
      {"empty levels file", kLevels, "", "levels.json:1:1: not valid JSON"},
      {"deep levels", kLevels, "{\"levels\": " + deep + "}",
       "levels.json:1:" + std::to_string(11 + kMaxJsonDepth) + ": nested deeper than 32 levels"},
      {"deep board", kBoard, "\n" + deep,
       "board.json:2:" + std::to_string(1 + kMaxJsonDepth) + ": nested deeper"},
      {"truncated board", kBoard, "{\"cells\": [", "board.json:1:12: not valid JSON"},
      {"text after the value", kLevels, "{\"levels\": []}\n\n  x",
       "levels.json:3:3: not valid JSON: syntax error while parsing value - invalid literal"},
      {"a second value", kBoard, "{\"cells\": []} {}",
       "board.json:1:15: not valid JSON: syntax error while parsing value - unexpected '{'; expected end of "
       "input"},
      {"columns count characters", kLevels, "{\"levels\": [\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x9a\x97\" x",
       "levels.json:1:19: not valid JSON"},
      {"a NUL byte ends nothing", kLevels, std::string("{\"levels\": []}\0{", 15),
       "levels.json:1:15: not valid JSON: a NUL byte"},
      {"a NUL byte in a string", kBoard, std::string("{\"cells\": [\"a\0b\"]}", 17),
       "board.json:1:14: not valid JSON: a NUL byte"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(c.parse(c.text, error));
    // Finding the message at position 0 means the error starts with it; whatever follows is left
    // open.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
  }
}

// Brackets inside strings are text, not nesting; nesting right at the limit is accepted.
TEST(ContentTextTest, NestingIsCountedOutsideStringsOnly) {
  JsonInputError error;
  const std::string atLimit = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  EXPECT_FALSE(ParseJsonInput(atLimit, &error).is_discarded()) << error.problem;
  // The escaped quote does not end the string, so the brace after it is still text and the real
  // depth stays 1.
  const std::string inString = "[\"" + std::string(1000, '[') + "\\\"{\"]";
  EXPECT_FALSE(ParseJsonInput(inString, &error).is_discarded()) << error.problem;
  EXPECT_TRUE(ParseJsonInput("[" + atLimit + "]", &error).is_discarded());
  // One more bracket around the accepted text makes the innermost opening one the first past the
  // limit, and the column points at it.
  EXPECT_EQ(error.column, kMaxJsonDepth + 1);
}

}  // namespace
}  // namespace cc
