// The desktop and headless settings store: one SQLite file, and the command-line choices of where it lives.
#pragma once

#include <memory>
#include <string>

#include "store/SettingsStore.h"

namespace cc {

// File name of the store inside the data directory.
inline constexpr const char* kStoreFileName = "carchain.db";

// Where the store comes from, as chosen on the command line.
struct StoreOptions {
  bool fresh = false;     // --fresh: an empty store in memory; nothing is read or written on disk
  std::string storePath;  // --store PATH: this file instead of the data directory's carchain.db
  std::string dataDir;    // --data-dir DIR: holds the store and the analytics log
};

// $XDG_DATA_HOME/carchain, or ~/.local/share/carchain when XDG_DATA_HOME is unset, empty or relative. Creates
// the directory if it can; a failure shows up when the store is opened there.
std::string DefaultDataDir();

// The file the options select; empty for --fresh.
std::string StorePathFor(const StoreOptions& options);

// The directory for the analytics log, created if it can be: --data-dir if given, else none for --fresh, else
// DefaultDataDir().
std::string DataDirFor(const StoreOptions& options);

// Opens the store the options select. Never fails: a store that cannot be used logs one line and gives a
// MemoryStore so the game still plays.
std::unique_ptr<SettingsStore> OpenSettingsStore(const StoreOptions& options);

// Opens (creating if needed) the store file at path; its directory must exist. A damaged file is moved aside
// to
// "<path>.corrupt-<n>" (the lowest n not yet taken, so earlier ones are never overwritten) and a fresh store
// is started in its place. A file that cannot be opened or written is left untouched and a MemoryStore is
// returned. Either way one line is logged naming the file and the problem.
std::unique_ptr<SettingsStore> OpenSqliteStore(const std::string& path);

}  // namespace cc
