#include <gtest/gtest.h>

#include <map>

#include "base/Log.h"
#include "platform/WebStore.h"

namespace cc {
namespace {

// localStorage as a map the test can look into, refusing what the test tells it to.
struct FakeStorage {
  std::map<std::string, std::string> items;
  bool refuseProbe = false;
  bool refuseWrites = false;
  bool unreadable = false;  // storage turned off: reading throws too
};

class FakeBackend final : public WebStorageBackend {
 public:
  explicit FakeBackend(FakeStorage* storage) : storage_(storage) {}
  bool Probe() override { return !storage_->refuseProbe; }
  std::vector<std::pair<std::string, std::string>> Items(const std::string& prefix) override {
    std::vector<std::pair<std::string, std::string>> out;
    if (storage_->unreadable) return out;
    for (const auto& [key, value] : storage_->items)
      if (key.rfind(prefix, 0) == 0) out.emplace_back(key, value);
    return out;
  }
  bool SetItem(const std::string& key, const std::string& value) override {
    if (storage_->refuseWrites) return false;
    // The key reaches localStorage as a C string, ending at its first NUL.
    storage_->items[key.substr(0, key.find('\0'))] = value;
    return true;
  }

 private:
  // Not owned: the fixture holds the storage, while each store owns its own backend.
  FakeStorage* storage_;
};

class WebStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    Log::SetQuiet(true);
  }
  void TearDown() override { Log::SetQuiet(false); }

  std::unique_ptr<WebStore> Open() {
    // The callback captures this, so a store must not outlive its fixture.
    return std::make_unique<WebStore>(std::make_unique<FakeBackend>(&storage), [this] { ++refusals; });
  }

  FakeStorage storage;
  int refusals = 0;
};

TEST_F(WebStoreTest, ValuesWrittenInOneSessionAreReadInTheNextWithTheirTypes) {
  {
    auto store = Open();
    store->SetInt("volume", 0);
    store->SetInt("PlayerRank", -20000);
    store->SetString("AiName", "Mia");
    store->SetString("levelNumber", "7");  // a string that looks like a number stays a string
    store->SetString("empty", "");
  }
  // Values are stored as JSON text. The quotes around "7" are what tell the string from the number
  // 7 on the next load.
  EXPECT_EQ(storage.items.at("carchain:volume"), "0");
  EXPECT_EQ(storage.items.at("carchain:levelNumber"), "\"7\"");

  auto store = Open();
  EXPECT_EQ(
      store->ToJson(),
      (nlohmann::json{
          {"volume", 0}, {"PlayerRank", -20000}, {"AiName", "Mia"}, {"levelNumber", "7"}, {"empty", ""}}));
  // Neither type is converted to the other; a mismatch gives the fallback.
  EXPECT_EQ(store->GetInt("levelNumber", 5), 5);
  EXPECT_EQ(store->GetString("volume", "none"), "none");
  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_FALSE(store->HasKey("coinCount"));
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_EQ(refusals, 0);
}

TEST_F(WebStoreTest, WritingAKeyReplacesItsValueAndType) {
  auto store = Open();
  store->SetInt("AiFaceNumber", 3);
  store->SetString("AiFaceNumber", "three");
  EXPECT_EQ(store->GetInt("AiFaceNumber", -1), -1);
  // A second store reads the map while the first is still open, so the write must have gone
  // through at once.
  EXPECT_EQ(Open()->GetString("AiFaceNumber"), "three");
}

TEST_F(WebStoreTest, ItemsOfOtherPagesAreNeitherLoadedNorTouched) {
  // The second key lacks the colon, so matching on "carchain" alone would wrongly take it in.
  storage.items = {{"volume", "1"}, {"carchainvolume", "1"}, {"other:volume", "1"}};
  auto store = Open();
  store->SetInt("volume", 0);
  EXPECT_EQ(store->ToJson(), (nlohmann::json{{"volume", 0}}));
  EXPECT_EQ(storage.items.at("volume"), "1");
  EXPECT_EQ(storage.items.at("other:volume"), "1");
}

TEST_F(WebStoreTest, AStoredValueThatIsNotAnIntOrAStringIsReportedSkippedAndKept) {
  // Broken JSON, JSON of other types, and whole numbers that do not fit an int: 2147483648 is one
  // above the maximum, -2147483649 one below the minimum. 18446744073709551615 would turn into -1
  // if it were narrowed unchecked.
  const std::string cases[] = {
      "{oops",      "1.5",         "true",
      "null",       "[1]",         "{\"a\": 1}",
      "2147483648", "-2147483649", "18446744073709551615",
      "",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE("stored text: " + text);
    Log::Clear();
    storage.items = {{"carchain:coinCount", text}, {"carchain:volume", "1"}};
    auto store = Open();
    // The good item beside the bad one still loads.
    EXPECT_EQ(store->ToJson(), (nlohmann::json{{"volume", 1}}));
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].find("\"carchain:coinCount\""), std::string::npos) << Log::Lines()[0];
    EXPECT_EQ(storage.items.at("carchain:coinCount"), text);
    EXPECT_TRUE(store->IsPersistent());
  }
}

TEST_F(WebStoreTest, TheLimitsOfIntAreKept) {
  // The outermost values that must load; one step further is rejected in the test above.
  storage.items = {{"carchain:low", "-2147483648"}, {"carchain:high", "2147483647"}};
  auto store = Open();
  EXPECT_EQ(store->GetInt("low"), INT32_MIN);
  EXPECT_EQ(store->GetInt("high"), INT32_MAX);
}

TEST_F(WebStoreTest, StringsSurviveQuotesBackslashesAndNonAsciiText) {
  // The two hex escapes are ë in UTF-8. The quotes, backslash and newline all need escaping in
  // JSON.
  const std::string name = "Zo\xC3\xAB \"the\" \\ 1\n";
  // This store is gone at the end of the statement, so the next line can rely only on what reached
  // storage.
  Open()->SetString("AiName", name);
  EXPECT_EQ(Open()->GetString("AiName"), name);
}

// Storage that refuses writes from the start: the store works in memory and says so once, and whatever
// can still be read shows (a full storage refuses the probe's write but reads as ever).
TEST_F(WebStoreTest, WhenStorageIsRefusedFromTheStartTheStoreShowsWhatItCanReadAndSaysSoOnce) {
  const struct {
    const char* what;
    bool unreadable;
    nlohmann::json shown;  // before this session writes anything
  } cases[] = {
      {"storage full", false, {{"volume", 0}, {"coinCount", 250}}},
      {"storage turned off", true, nlohmann::json::object()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Log::Clear();
    refusals = 0;
    storage = FakeStorage{};
    storage.refuseProbe = true;
    storage.unreadable = c.unreadable;
    storage.items = {{"carchain:volume", "0"}, {"carchain:coinCount", "250"}};
    auto store = Open();
    EXPECT_EQ(store->ToJson(), c.shown);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(refusals, 1);
    store->SetInt("volume", 1);
    store->SetString("AiName", "Mia");
    EXPECT_EQ(store->GetInt("volume"), 1);
    EXPECT_EQ(store->GetString("AiName"), "Mia");
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(storage.items.at("carchain:volume"), "0");
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].find("progress will not be kept"), std::string::npos) << Log::Lines()[0];
  }
}

TEST_F(WebStoreTest, AWriteRefusedMidSessionKeepsTheValueInMemoryAndStopsFurtherWrites) {
  auto store = Open();
  store->SetInt("coinCount", 5);
  storage.refuseWrites = true;
  store->SetInt("coinCount", 6);
  EXPECT_EQ(store->GetInt("coinCount"), 6);
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_EQ(refusals, 1);

  // Storage may accept writes again later; the session stays in memory so it never saves half a state.
  storage.refuseWrites = false;
  store->SetInt("levelNumber", 2);
  EXPECT_EQ(refusals, 1);
  EXPECT_EQ(storage.items.count("carchain:levelNumber"), 0u);
  // The last value accepted before the refusal; 6 lived only in memory.
  EXPECT_EQ(storage.items.at("carchain:coinCount"), "5");
}

// A key holding NUL would be cut short on its way to localStorage and overwrite another key; such a write is
// refused, and such an item written by something else is ignored, so the saved coins survive a reload.
TEST_F(WebStoreTest, AKeyWithAControlCharacterNeverOverwritesAnother) {
  storage.items["carchain:coinCount"] = "40";
  storage.items[std::string("carchain:level\x01")] = "9";
  {
    auto store = Open();
    // Length 11 covers the 9 letters, the NUL and the x. Cut at the NUL, the key would become
    // "carchain:coinCount" and the 40 would be lost.
    store->SetString(std::string("coinCount\0x", 11), "oops");
    EXPECT_EQ(store->GetInt("coinCount"), 40);
    EXPECT_FALSE(store->HasKey("level\x01"));
  }
  EXPECT_EQ(storage.items["carchain:coinCount"], "40");
  EXPECT_EQ(Open()->GetInt("coinCount"), 40);
  // At least two, since the reopening above meets the "level" item again and may report it once
  // more. The first line comes from loading, the second from the refused write.
  ASSERT_GE(Log::Lines().size(), 2u);
  EXPECT_NE(Log::Lines()[0].find(R"("level\u0001")"), std::string::npos) << Log::Lines()[0];
  EXPECT_NE(Log::Lines()[1].find(R"("coinCount\u0000x")"), std::string::npos) << Log::Lines()[1];
}

}  // namespace
}  // namespace cc
