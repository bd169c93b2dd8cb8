/*
 * Exercises a settings store that maps case-sensitive keys to an int or a string, through its
 * in-memory implementation. Direct writes and reads come first, then the shared current store,
 * then text input: ParseSetItem turns one key=value item into a key and a typed value, and
 * ApplySetItems carries a list of such items into a store. ToJson is used to compare whole
 * contents, which also catches keys that should not be there. The current store outlives a test,
 * so the test that swaps it ends by setting null again.
 */
#include <gtest/gtest.h>

#include <climits>

#include "base/Log.h"
#include "store/SettingsStore.h"
#include "support/CaseName.h"

namespace cc {
namespace {

TEST(SettingsStore, AbsentKeyReadsAsTheDefault) {
  MemoryStore store;
  EXPECT_FALSE(store.HasKey("volume"));
  EXPECT_EQ(store.GetInt("volume"), 0);
  EXPECT_EQ(store.GetInt("PlayerRank", 20000), 20000);
  EXPECT_EQ(store.GetString("AiName"), "");
  EXPECT_EQ(store.GetString("AiName", "none"), "none");
  // Reading with a default must not write that default back, so the store is still empty after the
  // reads above.
  EXPECT_EQ(store.ToJson(), nlohmann::json::object());
}

TEST(SettingsStore, KeysAreCaseSensitive) {
  MemoryStore store;
  store.SetInt("level", 3);
  EXPECT_FALSE(store.HasKey("Level"));
  EXPECT_EQ(store.GetInt("Level", -1), -1);
}

// A key holds one value of one type; reading it as the other type gives the caller's default.
TEST(SettingsStore, ReadingTheOtherTypeGivesTheDefault) {
  MemoryStore store;
  store.SetInt("n", 7);
  store.SetString("s", "Mia");
  EXPECT_TRUE(store.HasKey("n"));
  EXPECT_TRUE(store.HasKey("s"));
  EXPECT_EQ(store.GetString("n", "dflt"), "dflt");
  EXPECT_EQ(store.GetInt("s", 42), 42);

  // A write of the other type replaces the value and its type.
  store.SetString("n", "seven");
  store.SetInt("s", 5);
  EXPECT_EQ(store.GetInt("n", -1), -1);
  EXPECT_EQ(store.GetString("n"), "seven");
  EXPECT_EQ(store.GetString("s", "dflt"), "dflt");
  EXPECT_EQ(store.GetInt("s"), 5);
  EXPECT_EQ(store.ToJson(), (nlohmann::json{{"n", "seven"}, {"s", 5}}));
}

TEST(SettingsStore, ToJsonKeepsNumbersAndStringsApart) {
  MemoryStore store;
  store.SetInt("coinCount", 0);
  // The text looks like a number on purpose: it must come out as the string "5", not as the
  // integer 5.
  store.SetString("AiName", "5");
  store.SetInt("PlayerRank", INT_MIN);
  const nlohmann::json j = store.ToJson();
  EXPECT_TRUE(j["coinCount"].is_number_integer());
  EXPECT_TRUE(j["AiName"].is_string());
  EXPECT_EQ(j, (nlohmann::json{{"AiName", "5"}, {"PlayerRank", INT_MIN}, {"coinCount", 0}}));
}

TEST(SettingsStore, CurrentIsReplacedBySetCurrentAndNeverNull) {
  SettingsStore::SetCurrent(nullptr);
  // After null is set there is still a store to write to. The read below passes 1 as its default,
  // so getting 0 proves the write landed.
  SettingsStore::Current().SetInt("volume", 0);
  EXPECT_EQ(SettingsStore::Current().GetInt("volume", 1), 0);

  auto fresh = std::make_unique<MemoryStore>();
  fresh->SetInt("volume", 1);
  // The address is taken before the move, because the unique_ptr is null afterwards.
  SettingsStore* raw = fresh.get();
  SettingsStore::SetCurrent(std::move(fresh));
  EXPECT_EQ(&SettingsStore::Current(), raw);
  EXPECT_EQ(SettingsStore::Current().GetInt("volume"), 1);

  SettingsStore::SetCurrent(nullptr);
  EXPECT_FALSE(SettingsStore::Current().HasKey("volume"));
}

struct SetCase {
  std::string item;
  std::string key;
  SettingValue value;
};

class SetItemParse : public testing::TestWithParam<SetCase> {};

TEST_P(SetItemParse, GivesKeyAndTypedValue) {
  const SetCase& c = GetParam();
  std::string error;
  auto parsed = ParseSetItem(c.item, &error);
  ASSERT_TRUE(parsed.has_value()) << error;
  EXPECT_EQ(parsed->key, c.key);
  EXPECT_EQ(parsed->value, c.value);
  EXPECT_EQ(error, "");
}

// The text is split at the first '=', so "a=b=c" gives the value "b=c". A value is an int when all
// of it is decimal digits with at most one sign: "007" is 7, not octal. Anything else, such as "5
// " or "0x10", stays a string with its spaces kept.
INSTANTIATE_TEST_SUITE_P(
    Items, SetItemParse,
    testing::Values(SetCase{"volume=0", "volume", 0}, SetCase{"coinCount=+25", "coinCount", 25},
                    SetCase{"PlayerRank=-7", "PlayerRank", -7}, SetCase{"level=007", "level", 7},
                    SetCase{"n=2147483647", "n", INT_MAX}, SetCase{"n=-2147483648", "n", INT_MIN},
                    SetCase{"AiName=Mia", "AiName", std::string("Mia")},
                    SetCase{"AiName=", "AiName", std::string("")}, SetCase{"a=b=c", "a", std::string("b=c")},
                    SetCase{"n=12abc", "n", std::string("12abc")}, SetCase{"n= 5", "n", std::string(" 5")},
                    SetCase{"n=5 ", "n", std::string("5 ")}, SetCase{"n=5.0", "n", std::string("5.0")},
                    SetCase{"n=-", "n", std::string("-")}, SetCase{"n=+-1", "n", std::string("+-1")},
                    SetCase{"n=0x10", "n", std::string("0x10")}, SetCase{" k =1", " k ", 1}),
    [](const auto& info) { return CaseName(info.param.item); });

class SetItemReject : public testing::TestWithParam<std::string> {};

TEST_P(SetItemReject, NamesTheItem) {
  std::string error;
  EXPECT_FALSE(ParseSetItem(GetParam(), &error).has_value());
  EXPECT_NE(error.find("--set " + GetParam() + ":"), std::string::npos) << error;
}

// Whole numbers one past either int limit are refused rather than wrapped or kept as strings. The
// others lack '=', have an empty key or hold a control character in the key.
INSTANTIATE_TEST_SUITE_P(Items, SetItemReject,
                         testing::Values("volume", "", "=5", "=", "n=2147483648", "n=-2147483649",
                                         "n=99999999999999999999999", "coin\tCount=1", "coin\x7f=1"),
                         [](const auto& info) { return CaseName(info.param); });

// A key holding NUL or another control character could be cut or read as another key by a storage backend; it
// is refused, so no write can land on a key it does not name.
TEST(SettingsStore, AKeyWithAControlCharacterIsRefusedNamingIt) {
  Log::Clear();
  Log::SetQuiet(true);
  MemoryStore store;
  store.SetInt("coinCount", 5);
  // The length is given because a plain literal would end at the NUL: 9 letters, NUL and 'x' make
  // 11. Cut short, the key would be "coinCount" and its 5 would be overwritten.
  store.SetString(std::string("coinCount\0x", 11), "oops");
  store.SetInt("level\n", 3);
  Log::SetQuiet(false);
  EXPECT_EQ(store.ToJson(), (nlohmann::json{{"coinCount", 5}}));
  ASSERT_EQ(Log::Lines().size(), 2u);
  EXPECT_NE(Log::Lines()[0].find(R"("coinCount\u0000x" holds a control character)"), std::string::npos)
      << Log::Lines()[0];
  EXPECT_EQ(KeyProblem("AiName"), "");
  // Both bytes of the last letter are above 0x7f, so they are negative where char is signed; a
  // bare "less than 0x20" test would refuse them.
  EXPECT_EQ(KeyProblem("Zo\xc3\xab"), "") << "non-ASCII text is not a control character";
  EXPECT_EQ(KeyProblem(""), "the key is empty");
}

TEST(ApplySetItems, WritesInOrderAndLaterItemsWin) {
  MemoryStore store;
  EXPECT_EQ(ApplySetItems(store, {"coinCount=40", "AiName=Noah", "coinCount=60"}), "");
  EXPECT_EQ(store.ToJson(), (nlohmann::json{{"AiName", "Noah"}, {"coinCount", 60}}));
}

TEST(ApplySetItems, OneBadItemWritesNothing) {
  MemoryStore store;
  // The bad item stands after a good one, so the items have to be checked before the first write
  // for the store to stay empty.
  const std::string error = ApplySetItems(store, {"coinCount=40", "oops", "volume=0"});
  EXPECT_NE(error.find("oops"), std::string::npos) << error;
  EXPECT_EQ(store.ToJson(), nlohmann::json::object());
}

}  // namespace
}  // namespace cc
