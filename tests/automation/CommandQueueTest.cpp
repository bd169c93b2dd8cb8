#include <gtest/gtest.h>

#include "automation/CommandQueue.h"

namespace cc {
namespace {

// A runner that finishes {"now": ...} at once and keeps {"later": ...} until the test finishes it.
struct Runner {
  std::vector<std::string> started;
  CommandQueue::Done pending;

  CommandQueue::Runner Hook() {
    return [this](const nlohmann::json& command, CommandQueue::Done done) {
      started.push_back(command.dump());
      if (command.contains("now")) {
        done(command["now"].get<std::string>());
      } else {
        pending = std::move(done);
      }
    };
  }
};

std::vector<int> Ids(const std::vector<CommandOutcome>& outcomes) {
  std::vector<int> ids;
  for (const auto& o : outcomes) ids.push_back(o.id);
  return ids;
}

TEST(CommandQueueTest, CommandsRunOneAtATimeAndImmediateOnesShareATick) {
  CommandQueue queue;
  Runner runner;
  queue.SetRunner(runner.Hook());
  const int a = queue.Submit(R"({"now": ""})");
  const int b = queue.Submit(R"({"later": 1})");
  const int c = queue.Submit(R"({"now": ""})");
  EXPECT_TRUE(runner.started.empty()) << "nothing starts outside Tick";

  EXPECT_EQ(Ids(queue.Tick()), (std::vector<int>{a}));
  EXPECT_EQ(runner.started.size(), 2u) << "the waiting command blocks the one after it";
  EXPECT_TRUE(queue.Tick().empty());
  EXPECT_FALSE(queue.Idle());

  runner.pending("");
  EXPECT_EQ(runner.started.size(), 2u) << "the next command starts at the next Tick, not inside done";
  EXPECT_EQ(Ids(queue.Tick()), (std::vector<int>{b, c}));
  EXPECT_TRUE(queue.Idle());
}

struct Answer {
  std::string text;
  std::string error;  // a part of the expected message; empty for success
};

// Submits every text at once and checks that each is answered in its turn, with a short message, and that
// only the well-formed ones reach the runner.
void ExpectAnswers(const std::vector<Answer>& cases, size_t reachRunner) {
  CommandQueue queue;
  Runner runner;
  queue.SetRunner(runner.Hook());
  for (const Answer& c : cases) queue.Submit(c.text);
  const std::vector<CommandOutcome> outcomes = queue.Tick();
  ASSERT_EQ(outcomes.size(), cases.size());
  for (size_t i = 0; i < outcomes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(outcomes[i].ok, cases[i].error.empty());
    EXPECT_NE(outcomes[i].error.find(cases[i].error), std::string::npos) << outcomes[i].error;
    EXPECT_LT(outcomes[i].error.size(), 200u) << "a refusal does not echo the whole text";
  }
  EXPECT_EQ(runner.started.size(), reachRunner);
}

TEST(CommandQueueTest, FailuresCarryTheirMessageAndDoNotStopTheQueue) {
  ExpectAnswers(
      {
          {"not json", "malformed command"},
          {"[1, 2]", "malformed command"},
          {"", "malformed command"},
          {R"({"now": "pointer needs a point"})", "pointer needs a point"},
          {R"({"now": ""})", ""},
      },
      2);
}

// Texts from the page are bounded in length and nesting; a refused one is answered in its turn and the queue
// runs on.
TEST(CommandQueueTest, OverlongAndDeeplyNestedTextsAreRefusedWithTheirLimit) {
  const size_t limit = CommandQueue::kMaxCommandBytes;
  std::string atLimit = R"({"now": ""})";
  atLimit.resize(limit, ' ');
  const std::string deep = std::string(20000, '[') + std::string(20000, ']');
  ExpectAnswers(
      {
          {atLimit, ""},
          {atLimit + " ", "command too long: " + std::to_string(limit + 1) + " bytes; the limit is " +
                              std::to_string(limit)},
          {R"({"now": )" + deep + "}", "nested deeper than"},
          {"{\"now\": 1", "column 10"},
          {R"({"now": ""})", ""},
      },
      2);
}

// A page that queues and never waits meets a full queue: past the bound a command is refused at the next
// Tick, before the ones waiting, and once the running command ends every queued one still runs.
TEST(CommandQueueTest, AFullQueueRefusesNewCommandsAtOnceAndPlaysOn) {
  struct Case {
    const char* what;
    std::string text;
    size_t taken;  // commands queued before the first refusal
  };
  std::string big = R"({"now": ""})";
  big.resize(CommandQueue::kMaxCommandBytes, ' ');
  const Case cases[] = {
      {"many small commands", R"({"now": ""})", CommandQueue::kMaxQueuedCommands},
      {"fewer large ones", big, CommandQueue::kMaxQueuedBytes / big.size()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CommandQueue queue;
    Runner runner;
    queue.SetRunner(runner.Hook());
    queue.Submit(R"({"later": 1})");
    EXPECT_EQ(queue.Tick().size(), 0u);
    for (size_t i = 0; i < c.taken; ++i) queue.Submit(c.text);
    const int refused = queue.Submit(c.text);
    const auto outcomes = queue.Tick();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].id, refused);
    EXPECT_FALSE(outcomes[0].ok);
    EXPECT_NE(outcomes[0].error.find("command refused"), std::string::npos) << outcomes[0].error;
    EXPECT_NE(outcomes[0].error.find("the limit is 4096 commands or 8388608 bytes"), std::string::npos);

    runner.pending("");
    size_t ran = 0;
    for (const auto& o : queue.Tick()) ran += o.ok ? 1 : 0;
    EXPECT_EQ(ran, c.taken + 1);
    EXPECT_TRUE(queue.Idle());
    queue.Submit(R"({"now": ""})");
    EXPECT_TRUE(queue.Tick().at(0).ok) << "an emptied queue takes commands again";
  }
}

TEST(CommandQueueTest, WithoutARunnerCommandsFailInsteadOfWaitingForever) {
  CommandQueue queue;
  queue.Submit(R"({"frames": 3})");
  const auto outcomes = queue.Tick();
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_FALSE(outcomes[0].ok);
  EXPECT_TRUE(queue.Idle());
}

}  // namespace
}  // namespace cc
