// Files: reading a whole file that comes from outside the program, with a size cap that fits its kind, and
// writing one whole or saying why not.
//
// Only a regular file is read. A device, a pipe or a folder is refused by name before a byte is read (it is
// opened without blocking, so a pipe with no writer does not hang the run), and a file longer than the cap is
// refused instead of filling memory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cc {

// Caps of the kinds of file the game reads: each far above any real one.
inline constexpr size_t kMaxScriptFileBytes = 256u << 20;  // a long recorded session
inline constexpr size_t kMaxContentFileBytes = 16u << 20;  // levels, boards
inline constexpr size_t kMaxFontFileBytes = 32u << 20;     // a TrueType font or a baked atlas
inline constexpr size_t kMaxStoreFileBytes = 1u << 30;     // the settings store (SQLite reads it itself)

// Reads the file at path into text. On failure returns false with error "PATH: problem" ("it is not a
// regular file (a device, a pipe or a folder)...", "it is larger than N bytes, the limit for KIND", "cannot
// be read (REASON)").
bool ReadBoundedFile(const std::string& path, size_t maxBytes, const char* kind, std::string& text,
                     std::string& error);

// Whether path may be read as a file of at most maxBytes, without opening it: empty when it may (or does not
// exist), else the problem as above without the path.
std::string FileProblem(const std::string& path, size_t maxBytes, const char* kind);

// Writes bytes to the file at path, replacing it. Fails with error "PATH: cannot be written whole (REASON)"
// when any of it could not be written (a full disk, a file-size limit, a missing folder), and then removes
// what it wrote of a regular file, so no cut-off file is left that looks whole.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error);

// A file-size limit (ulimit -f) ends a process that writes past it by SIGXFSZ. Ignoring that signal turns it
// into a failed write, which WriteWholeFile reports like any other. Call once at start (not on the web).
void ReportFileSizeLimitAsAnError();

}  // namespace cc
