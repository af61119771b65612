/*
 * Feeds key and touch events to an Input by hand and checks what game code reads from it frame by
 * frame. For keys, an event changes the Input, engine.Step runs KeyProbe::Update, the probe writes
 * the flags it sees to the journal, and EndFrame then ends the one-frame flags. Touches are read
 * straight from the Input between EndFrame calls. The rest covers finding the Input of an engine
 * and reading key names.
 */
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "platform/input/Input.h"

namespace enginetest {
namespace {

using engine::input::Input;
using engine::input::Key;
using engine::input::KeyFromName;
using engine::input::KeyName;
using engine::input::TouchPhase;
using ::testing::ElementsAre;

// Notes, in each Update, what game code sees of one key: "held", "down", "up" joined by "+", or "-".
class KeyProbe : public engine::Component {
 public:
  KeyProbe(Journal* journal, Key key) : journal_(journal), key_(key) { ReceiveCallbacks(engine::kUpdate); }
  void Update() override {
    // Looked up afresh in each Update, because the Input that belongs to an engine can change
    // while the probe lives.
    const Input& input = Input::For(engine());
    std::string seen;
    // Only the first element spells out std::pair: the list's element type is deduced from it, and
    // the bare braces after it convert to that type. The order here fixes the order in the
    // journal, as in "held+down".
    for (auto [flag, name] :
         {std::pair{input.GetKey(key_), "held"}, {input.GetKeyDown(key_), "down"}, {input.GetKeyUp(key_), "up"}})
      if (flag) seen += (seen.empty() ? "" : "+") + std::string(name);
    journal_->push_back(seen.empty() ? "-" : seen);
  }

 private:
  Journal* journal_;
  Key key_;
};

class InputTest : public EngineTest {
 protected:
  InputTest() { engine.CreateObject("Probe")->AddComponent<KeyProbe>(&journal, Key::K); }
  // One frame as a front end runs it: events were fed before, flags end after.
  void Frame() {
    // Step must come before EndFrame, or the down and up flags would be gone before the probe
    // reads them.
    engine.Step(kFrame);
    input.EndFrame();
  }
  Input input{engine};
};

TEST_F(InputTest, KeyDownAndUpLastExactlyOneFrame) {
  Frame();
  input.PressKey(Key::K);
  Frame();
  Frame();
  input.PressKey(Key::K);  // still held: no second press
  Frame();
  input.ReleaseKey(Key::K);
  Frame();
  Frame();
  // The key is up again by the time Update runs, so "held" is missing while both one-frame flags
  // are set: "down+up".
  input.PressKey(Key::K);
  input.ReleaseKey(Key::K);  // a tap between two frames
  Frame();
  Frame();
  EXPECT_THAT(journal, ElementsAre("-", "held+down", "held", "held", "up", "-", "down+up", "-"));
}

TEST_F(InputTest, OtherKeysAndTheIdleInputStayUp) {
  input.PressKey(Key::Escape);
  EXPECT_TRUE(input.anyKeyDown());
  EXPECT_FALSE(input.GetKey(Key::K));
  engine::Engine other(&registry);
  EXPECT_FALSE(Input::For(other).GetKey(Key::Escape)) << "inputs are per engine; none attached reads idle";
  EXPECT_EQ(&Input::For(engine), &input);
  {
    // The newest Input of an engine is the one found; when it is destroyed at the end of this
    // block, the older one takes over again.
    Input newer(engine);
    EXPECT_EQ(&Input::For(engine), &newer);
  }
  EXPECT_EQ(&Input::For(engine), &input) << "back to the older one";
}

TEST_F(InputTest, TouchesMoveThroughTheirPhasesFrameByFrame) {
  ASSERT_TRUE(input.BeginTouch(3, {10, 10}));
  EXPECT_FALSE(input.BeginTouch(3, {20, 20})) << "finger already down";
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  input.EndFrame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);

  // From (10, 10) the finger goes to (15, 10) and on to (18, 12): (5, 0) plus (3, 2) gives the
  // delta (8, 2).
  input.MoveTouch(3, {15, 10});
  input.MoveTouch(3, {18, 12});
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(8, 2)) << "moves of one frame add up";
  input.EndFrame();
  EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(0, 0));

  ASSERT_TRUE(input.BeginTouch(4, {50, 50}));
  ASSERT_TRUE(input.EndTouch(3, {20, 12}));
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(20, 12));
  EXPECT_FALSE(input.MoveTouch(3, {1, 1})) << "an ended finger no longer moves";
  // The ended touch kept index 0 until now so that its last phase could be read. EndFrame drops
  // it, and finger 4 moves from index 1 to index 0.
  input.EndFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 4);
  EXPECT_TRUE(input.CancelTouch(4));
  input.EndFrame();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_EQ(input.GetTouch(0).fingerId, -1) << "out of range reads as no touch";
  EXPECT_FALSE(input.EndTouch(9, {0, 0}));
}

TEST(InputKeyNames, NamesReadBackIgnoringCaseWithAliases) {
  struct Case {
    const char* name;
    std::optional<Key> key;
  };
  const Case cases[] = {{"K", Key::K},           {"k", Key::K},          {"Escape", Key::Escape},
                        {"back", Key::Escape},   {"Enter", Key::Return}, {"UpArrow", Key::UpArrow},
                        {"alpha7", Key::Alpha7}, {"Kk", std::nullopt},   {"", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(KeyFromName(c.name), c.key) << c.name;
  // Each key needs a name of its own: if two shared one, KeyFromName could give back only one of
  // them and the other would fail here.
  for (int i = 0; i < engine::input::kKeyCount; ++i) EXPECT_EQ(KeyFromName(KeyName(Key(i))), Key(i)) << KeyName(Key(i));
}

}  // namespace
}  // namespace enginetest
