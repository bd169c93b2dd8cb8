// Runs the game program headless from a fresh store, in a folder of the test's own (named after the test and
// the process, so runs of the same test in other builds cannot meet), and reads back what it wrote.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace cc::test {

class BinaryRunKit : public testing::Test {
 protected:
  explicit BinaryRunKit(std::string prefix) : prefix_(std::move(prefix)) {}
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::path(testing::TempDir()) /
          ("carchain-" + prefix_ + "-" + info->name() + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string Path(const std::string& file) const { return (dir / file).string(); }
  // The program's exit status (-1 when it did not exit); its output goes to out.txt.
  int Run(const std::string& args) {
    std::string cmd =
        std::string(CARCHAIN_BINARY) + " --headless --fresh " + args + " >" + Path("out.txt") + " 2>&1";
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  nlohmann::json Dump(const std::string& file) {
    std::ifstream f(Path(file));
    return nlohmann::json::parse(f, nullptr, false);
  }
  std::filesystem::path dir;

 private:
  std::string prefix_;
};

}  // namespace cc::test
