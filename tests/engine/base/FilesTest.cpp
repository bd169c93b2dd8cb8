// Reading files from outside: only regular files, never past their cap, and never blocking on a pipe.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "base/Files.h"
#include "support/TempDir.h"

namespace cc {
namespace {

TEST(BoundedFileTest, OnlyRegularFilesWithinTheCapAreRead) {
  test::TempDir dir;
  test::WriteFile(dir / "ten", "0123456789");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  struct Case {
    std::string path;
    size_t cap;
    const char* problem;  // part of the error, or "" when the file is read
  } const cases[] = {
      {dir / "ten", 10, ""},
      {dir / "ten", 9, "is larger than 9 bytes, the limit for a test file"},
      {dir.Path(), 1 << 20, "is not a regular file"},
      {dir / "pipe", 1 << 20, "is not a regular file"},  // no writer: an ordinary read would wait for ever
      {"/dev/zero", 1 << 20, "is not a regular file"},   // an ordinary read would never end
      {"/dev/null", 1 << 20, "is not a regular file"},
      {dir / "missing", 1 << 20, "cannot be read (No such file or directory)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string text = "stale", error;
    const bool ok = ReadBoundedFile(c.path, c.cap, "a test file", text, error);
    if (*c.problem == '\0') {
      EXPECT_TRUE(ok) << error;
      EXPECT_EQ(text, "0123456789");
    } else {
      EXPECT_FALSE(ok);
      EXPECT_EQ(text, "");
      EXPECT_EQ(error.rfind(c.path + ": ", 0), 0u) << error;
      EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
    // The check without reading agrees, except that a missing file is no problem to it.
    const std::string problem = FileProblem(c.path, c.cap, "a test file");
    EXPECT_EQ(problem.empty(), ok || c.path == dir / "missing") << problem;
  }
}

}  // namespace
}  // namespace cc
