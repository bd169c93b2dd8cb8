#include "base/JsonInput.h"

namespace cc {

namespace {
using nlohmann::json;

// The line and column of the byte at offset, both from 1; the column counts characters (UTF-8 sequences), so
// it matches what an editor shows.
JsonInputError At(std::string_view text, size_t offset, std::string problem) {
  JsonInputError e{1, 1, std::move(problem)};
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\n') {
      ++e.line;
      e.column = 1;
    } else if ((byte & 0xC0) != 0x80) {  // not a continuation byte
      ++e.column;
    }
  }
  return e;
}

// Offset of the bracket that opens level maxDepth + 1, or npos when the text stays within maxDepth.
size_t TooDeepAt(std::string_view text, int maxDepth) {
  int depth = 0;
  // Brackets inside strings are text and must not count as nesting.
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so that \" does not end the string and throw off the count
      // that follows.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With maxDepth 2, "[[[" returns offset 2.
      if (++depth > maxDepth) return i;
    } else if (c == ']' || c == '}') {
      // Bracket kinds are not matched here; a wrong or stray closer is left for the parser to
      // reject.
      --depth;
    }
  }
  return std::string_view::npos;
}

// Records where and why a parse failed; everything else is accepted and dropped.
struct ErrorSax : nlohmann::json_sax<json> {
  size_t position = 0;
  std::string message;
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t pos, const std::string&, const nlohmann::detail::exception& ex) override {
    position = pos;
    message = ex.what();
    // Stops the parse at this error.
    return false;
  }
};

// nlohmann's text after its "[json.exception...] parse error at line L, column C: " preamble.
std::string Problem(const std::string& what) {
  // Searching for the colon from "column" onwards passes over any earlier one; a message without
  // this preamble is returned whole.
  const size_t column = what.find("column ");
  const size_t colon = column == std::string::npos ? column : what.find(": ", column);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}
}  // namespace

std::string JsonInputError::In(const std::string& file) const {
  return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + problem;
}

json ParseJsonInput(std::string_view text, JsonInputError* error, int maxDepth) {
  if (const size_t at = TooDeepAt(text, maxDepth); at != std::string_view::npos) {
    *error = At(text, at, "nested deeper than " + std::to_string(maxDepth) + " levels");
    return json(json::value_t::discarded);
  }
  // The parser takes a NUL byte for the end of the text, and would accept what came before it.
  if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
    *error = At(text, nul, "not valid JSON: a NUL byte");
    return json(json::value_t::discarded);
  }
  json value = json::parse(text, nullptr, false);
  if (!value.is_discarded()) return value;
  // Strict, as the parse above: text after a complete value is an error there too.
  ErrorSax sax;
  json::sax_parse(text, &sax, nlohmann::detail::input_format_t::json, true);
  // nlohmann counts the position from 1, at the character that broke the parse.
  std::string problem = Problem(sax.message);
  if (problem.empty()) problem = "syntax error";
  *error = At(text, sax.position > 0 ? sax.position - 1 : 0, "not valid JSON: " + problem);
  return value;
}

}  // namespace cc
