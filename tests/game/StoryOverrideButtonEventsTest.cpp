/*
 * Checks how a relay borrows a button for one click. PassEventToButton shows the button and
 * replaces its code listeners with the relay's own events, while wired entries stay and run first.
 * The click, or a collider leaving the relay, hides the button again.
 */
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "StoryFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"

namespace gametest {
namespace {

using engine::SceneObject;

class StoryOverrideButtonEventsTest : public StoryTest {
 protected:
  // Leaves a hidden button with one wired entry and one code listener, so the tests can tell which
  // of them a takeover keeps. Call LoadStaged afterwards.
  void Build() {
    SceneObject& step = Make("Step");
    relay = step.AddComponent<game::OverrideButtonEvents>();
    SceneObject& buttonObject = Make("PassButton");
    button = buttonObject.AddComponent<engine::ui::Button>();
    designer = buttonObject.AddComponent<game::PublicEvents>();
    buttonObject.SetActive(false);
    relay->passButton = button;
    Note(relay->passButtonEvents, "override");
    Note(designer->Event, "designer");
    button->onClick.AddWired(Wired(*designer, "InvokeEvents"));
    Note(button->onClick, "earlier listener");
  }
  game::OverrideButtonEvents* relay = nullptr;
  engine::ui::Button* button = nullptr;
  game::PublicEvents* designer = nullptr;
};

TEST_F(StoryOverrideButtonEventsTest, TakenOverButtonRunsDesignerEntriesThenTheOverrideAndHides) {
  Build();
  LoadStaged();
  relay->PassEventToButton();
  EXPECT_TRUE(button->sceneObject().activeSelf());
  // The count covers code listeners only: the wired entry still runs but is not included, and
  // "earlier listener" has been replaced.
  EXPECT_EQ(button->onClick.listenerCount(), 1u);
  button->Click();
  EXPECT_EQ(journal, (std::vector<std::string>{"designer", "override"}));
  EXPECT_FALSE(button->sceneObject().activeSelf());
}

TEST_F(StoryOverrideButtonEventsTest, TheTakeoverEndsWithItsFirstClick) {
  Build();
  LoadStaged();
  relay->PassEventToButton();
  button->Click();
  // The first click hid the button, so it is shown again by hand before the second.
  button->sceneObject().SetActive(true);
  button->Click();
  EXPECT_EQ(journal, (std::vector<std::string>{"designer", "override", "designer"}));
  // The override removed itself and the earlier listener does not come back, so only the wired
  // entry remains.
  EXPECT_EQ(button->onClick.listenerCount(), 0u);
  relay->PassEventToButton();  // a later step may take the button over again
  button->Click();
  EXPECT_EQ(journal, (std::vector<std::string>{"designer", "override", "designer", "designer", "override"}));
}

TEST_F(StoryOverrideButtonEventsTest, AnyColliderLeavingHidesTheButton) {
  Build();
  // The tag differs from the usual "Player" to show that the exit does not filter by tag.
  engine::Collider& officer = Toucher("Officer", "Police");
  LoadStaged();
  relay->PassEventToButton();
  relay->OnTriggerExit(officer);
  EXPECT_FALSE(button->sceneObject().activeSelf());
}

TEST_F(StoryOverrideButtonEventsTest, ButtonThatOutlivesTheRelayClicksSafely) {
  Build();
  LoadStaged();
  relay->PassEventToButton();
  engine.Destroy(&relay->sceneObject());
  Steps(1);
  button->Click();
  // The wired entry lives on the button's own object and still runs; the override went with the
  // relay.
  EXPECT_EQ(journal, (std::vector<std::string>{"designer"}));
}

}  // namespace
}  // namespace gametest
