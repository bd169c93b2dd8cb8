// The desktop settings store on any file: whatever bytes are found where the store lives, it opens (as
// itself, moved aside and started again, read-only or in memory), holds only keys it accepts, takes a write,
// and says what happened to the file in at most one line of reasonable length.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/Log.h"
#include "platform/SqliteStore.h"

namespace {
std::string gDir;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  cc::Log::SetQuiet(true);
  char pattern[] = "/tmp/carchain-fuzz-store-XXXXXX";
  if (!mkdtemp(pattern)) __builtin_trap();
  gDir = pattern;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(gDir, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(gDir, ec))
    std::filesystem::remove_all(entry, ec);
  const std::string path = gDir + "/carchain.db";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  cc::Log::Clear();
  {
    auto store = cc::OpenSqliteStore(path);
    const nlohmann::json held = store->ToJson();
    for (const auto& [key, value] : held.items())
      if (!cc::KeyProblem(key).empty()) __builtin_trap();
    store->SetInt("coinCount", 5);
    if (store->GetInt("coinCount") != 5) __builtin_trap();
  }
  // One line about the file; besides it, one for each stored item whose key the store refuses.
  int aboutTheFile = 0;
  for (const auto& line : cc::Log::Lines()) {
    if (line.size() > 1000 || line.find('\n') != std::string::npos) __builtin_trap();
    aboutTheFile += line.rfind("Settings store: a stored item is ignored", 0) != 0;
  }
  if (aboutTheFile > 1) __builtin_trap();
  return 0;
}
