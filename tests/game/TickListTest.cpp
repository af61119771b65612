#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "game/core/TickList.h"
#include "platform/core/Engine.h"
#include "platform/core/MemoryPreferenceStore.h"
#include "platform/core/SceneObject.h"

namespace gametest {
namespace {

using ::testing::ElementsAre;

class Ticker : public engine::Component {
 public:
  void Tick() {
    journal->push_back(label);
    if (onTick) onTick();
  }
  std::string label;
  std::vector<std::string>* journal = nullptr;
  std::function<void()> onTick;
};

// Three tickers on objects of their own, held here so that a test can free one whenever it likes.
struct TickListTest : ::testing::Test {
  engine::MemoryPreferenceStore prefs;
  engine::Engine engine{nullptr, &prefs};
  std::vector<std::unique_ptr<engine::SceneObject>> objects;
  std::vector<Ticker*> tickers;
  std::vector<std::string> journal;
  game::TickList list;

  TickListTest() {
    for (const char* label : {"A", "B", "C"}) {
      objects.push_back(std::make_unique<engine::SceneObject>(engine, label));
      auto* ticker = objects.back()->AddComponent<Ticker>();
      ticker->label = label;
      ticker->journal = &journal;
      tickers.push_back(ticker);
      list.Append<&Ticker::Tick>(ticker);
    }
  }
};

// The list keeps each entry's liveness between runs: freeing a target, before a run or during one,
// must still be noticed.
TEST_F(TickListTest, FreedTargetsArePassedOverBeforeAndDuringARun) {
  list.Run();
  objects[1].reset();  // B freed between runs
  list.Run();
  tickers[0]->onTick = [&] { objects[2].reset(); };  // A frees C before C's turn
  list.Run();
  list.Run();
  EXPECT_THAT(journal, ElementsAre("A", "B", "C", "A", "C", "A", "A"));
  EXPECT_EQ(list.size(), 3u);
}

}  // namespace
}  // namespace gametest
