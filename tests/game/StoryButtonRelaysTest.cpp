/*
 * Tests the relays that lend one shared HUD button to a story step, as a hold that fills a ring, a
 * single press or taps that fill a bar. Hud builds the widgets, a relay is then made and pointed
 * at them, LoadStaged starts everything and AssignEvents arms the button. Pointer events, clicks
 * or OnTap calls follow, and Note writes the events they cause into a journal. The closing tests
 * leave references unset and count the warnings.
 */
#include <functional>

#include "StoryFixture.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiEvents.h"

namespace gametest {
namespace {

using engine::SceneObject;

// The HUD's action button as content builds it: a hidden holder, the button inside it with an
// image and the presser, the presser's ring as the button's child; a tap bar, hidden.
class StoryButtonRelaysTest : public StoryTest {
 protected:
  // Call this before Assign or Tap, which copy the button and bar pointers into the relay. The
  // holder and the bar start hidden, so a test can see which of them a relay brings up.
  void Hud() {
    holder = &Make("ActionHolder");
    holder->SetActive(false);
    buttonObject = &Child(*holder, "ActionButton");
    button = buttonObject->AddComponent<engine::ui::Button>();
    image = buttonObject->AddComponent<engine::ui::Image>();
    presser = buttonObject->AddComponent<game::_UIPresser>();
    ring = Child(*buttonObject, "Ring").AddComponent<engine::ui::Image>();
    presser->filler = ring;
    bar = Make("TapBar").AddComponent<engine::ui::Slider>();
    bar->sceneObject().SetActive(false);
  }
  // With hold true the relay arms the presser's ring; with false it listens for a plain click.
  game::ButtonEventsAssign& Assign(bool hold) {
    auto* relay = Make("Step").AddComponent<game::ButtonEventsAssign>();
    relay->Button = button;
    relay->isFiller = hold;
    Note(relay->OnButtonClick, "click");
    return *relay;
  }
  game::TapButtonEvent& Tap() {
    auto* relay = Make("TapStep").AddComponent<game::TapButtonEvent>();
    relay->Button = button;
    relay->Slider = bar;
    Note(relay->OnButtonClick, "tap");
    Note(relay->OnFullEvent, "full");
    return *relay;
  }
  // Pointer events go to the button's object, where the presser sits beside the button, and not to
  // the ring.
  void Down() { engine::ui::UiEvents::PointerDown(*buttonObject); }
  void Up() { engine::ui::UiEvents::PointerUp(*buttonObject); }
  float Fill() const { return ring->fillAmount(); }

  SceneObject *holder = nullptr, *buttonObject = nullptr;
  engine::ui::Button* button = nullptr;
  engine::ui::Image *image = nullptr, *ring = nullptr;
  game::_UIPresser* presser = nullptr;
  engine::ui::Slider* bar = nullptr;
};

// ---------------------------------------------------------------- hold to fill

using StoryHoldTest = StoryButtonRelaysTest;

TEST_F(StoryHoldTest, HoldCompletesAtTheFiftyFirstStepThreeAndAHalfSecondsAfterThePress) {
  Hud();
  game::ButtonEventsAssign& relay = Assign(true);
  LoadStaged();
  relay.AssignEvents();
  EXPECT_TRUE(buttonObject->activeInHierarchy());
  EXPECT_TRUE(ring->sceneObject().activeSelf());
  EXPECT_EQ(image->fillAmount(), 0);
  EXPECT_TRUE(presser->isFiller);

  Down();
  EXPECT_TRUE(presser->pressed);
  // The first step is made on the press itself, without waiting.
  EXPECT_FLOAT_EQ(Fill(), 0.02f);
  Steps(349);  // 49 waits of 0.07 s and most of the 50th
  EXPECT_EQ(Noted("click"), 0);
  EXPECT_LT(Fill(), 1);
  // Each step adds 0.02 and then waits 0.07 s, or 7 frames here. Fifty float additions end just
  // below 1, so it takes a fifty-first step, and the 50 waits before it make 350 frames or 3.5 s.
  Steps(1);
  EXPECT_EQ(Noted("click"), 1);
  EXPECT_FALSE(buttonObject->activeSelf());
  EXPECT_FALSE(ring->sceneObject().activeSelf());
  EXPECT_EQ(Fill(), 0);
  EXPECT_TRUE(holder->activeSelf()) << "hold mode leaves the holder to the next step";
  // A run still going after completion would fire the click again in this time.
  Steps(100);
  EXPECT_EQ(Noted("click"), 1);
}

TEST_F(StoryHoldTest, ReleasingOneStepShortOfFullStillCompletes) {
  Hud();
  game::ButtonEventsAssign& relay = Assign(true);
  LoadStaged();
  relay.AssignEvents();
  Down();
  Steps(343);  // 50 steps made
  EXPECT_EQ(Noted("click"), 0);
  // A release first makes one more rising step before it drains. After 50 steps that is the
  // fifty-first, so letting go here completes the hold.
  Up();
  EXPECT_EQ(Noted("click"), 1);
  EXPECT_FALSE(buttonObject->activeSelf());
}

TEST_F(StoryHoldTest, ReleaseDrainsTwiceAsFastAndANewPressResumesAtTheNormalRate) {
  Hud();
  game::ButtonEventsAssign& relay = Assign(true);
  LoadStaged();
  relay.AssignEvents();
  Down();
  // One step at once and 29 more in 203 frames (29 x 7) make 30 steps of 0.02.
  Steps(203);  // 30 steps: 0.6, the press run due again in 7 frames
  EXPECT_NEAR(Fill(), 0.60f, 1e-4);
  Up();
  EXPECT_NEAR(Fill(), 0.60f, 1e-4) << "the release run rises once, then falls once";
  Steps(7);
  EXPECT_NEAR(Fill(), 0.58f, 1e-4);
  Steps(7);
  EXPECT_NEAR(Fill(), 0.54f, 1e-4);
  // From the second wait on the fill loses 0.04 every 7 frames, so ten waits take 0.40 off 0.54.
  Steps(70);
  EXPECT_NEAR(Fill(), 0.14f, 1e-4);

  // A new press adds its first step at once, giving 0.16, and ten waits later the fill is 0.20
  // higher. The earlier runs must stop, or they would pull it down meanwhile.
  Down();
  EXPECT_NEAR(Fill(), 0.16f, 1e-4);
  Steps(70);
  EXPECT_NEAR(Fill(), 0.36f, 1e-4) << "the draining runs end without changing the fill";
  Up();
  // Draining 0.36 at 0.04 per 7 frames needs about 70 frames, so 200 leave time to show that the
  // fill rests at 0 and nothing completes.
  Steps(200);
  EXPECT_EQ(Fill(), 0);
  EXPECT_EQ(Noted("click"), 0);
}

// The same hold at the frame rates phones run at: the steps keep their own clock, so that the ring
// is full 3.5 s after the press and a release drains it twice as fast, whatever the frame time.
class StoryHoldFrameRateTest : public StoryButtonRelaysTest, public ::testing::WithParamInterface<int> {
 protected:
  float FrameTime() const { return 1.0f / static_cast<float>(GetParam()); }
  // Frames until the presser's click, at most `limit`.
  int FramesUntilClick(int limit) {
    // Counts from 1, so the result times the frame time is the elapsed time. When the limit runs
    // out the result is -1, which the caller's ASSERT_GT turns into a failure.
    for (int frame = 1; frame <= limit; ++frame) {
      engine.Step(FrameTime());
      if (Noted("click") > 0) return frame;
    }
    return -1;
  }
};

TEST_P(StoryHoldFrameRateTest, RingIsFullThreeAndAHalfSecondsAfterThePressAndDrainsAtTwiceThePace) {
  Hud();
  game::ButtonEventsAssign& relay = Assign(true);
  LoadStaged();
  relay.AssignEvents();
  const float frame = FrameTime();

  Down();
  const int frames = FramesUntilClick(GetParam() * 5);
  ASSERT_GT(frames, 0);
  EXPECT_NEAR(static_cast<float>(frames) * frame, 3.5f, frame + 1e-4f);

  // Completion hid the button and emptied the ring, so the relay has to arm it again for the
  // second hold.
  relay.AssignEvents();
  Down();
  for (int i = 0; i < GetParam() * 2; ++i) engine.Step(frame);  // 2 s: 29 steps made
  // Two seconds hold 28 full waits of 0.07 s, and with the first step that makes 29 steps or 0.58.
  // The tolerance allows one step more or less.
  EXPECT_NEAR(Fill(), 0.58f, 0.021f);
  Up();
  int drained = 0;
  while (Fill() > 0 && drained < GetParam() * 3) {
    engine.Step(frame);
    ++drained;
  }
  // At 0.04 per wait, 0.58 takes between 14 and 15 waits, or about 1 s. The tolerance is one wait
  // plus one frame.
  EXPECT_NEAR(static_cast<float>(drained) * frame, 14.0f * 0.07f, 0.07f + frame);
  EXPECT_EQ(Noted("click"), 1);
}

// At none of these rates is 0.07 s a whole number of frames. At 60 it is 4.2, so waits rounded up
// to 5 frames would stretch the 3.5 s to about 4.2 s.
INSTANTIATE_TEST_SUITE_P(FramesPerSecond, StoryHoldFrameRateTest, ::testing::Values(30, 60, 144));

TEST_F(StoryHoldTest, WithoutIsFillerTheRingNeverCompletes) {
  Hud();
  LoadStaged();
  // No relay is assigned, so nothing sets isFiller, and the holder has to be shown by hand.
  holder->SetActive(true);
  Down();
  Steps(600);
  // Six seconds is well past the 3.5 s of a full hold: the ring stays full and the button stays
  // visible.
  EXPECT_EQ(Fill(), 1);
  EXPECT_TRUE(buttonObject->activeSelf());
}

TEST_F(StoryHoldTest, FillerRelayShowsOnlyTheButtonAndReplacesTheCompletionListener) {
  Hud();
  auto* earlier = Make("Earlier").AddComponent<game::FillerButtonEvents>();
  auto* relay = Make("Step").AddComponent<game::FillerButtonEvents>();
  for (auto* r : {earlier, relay}) r->Button = button;
  Note(earlier->OnButtonClick, "earlier");
  Note(relay->OnButtonClick, "click");
  auto* conditional = Make("Conditional").AddComponent<game::ConditionalTriggerEvents>();
  Note(conditional->OnConditionEvent, "conditional");
  LoadStaged();
  // Called by operation name through the class information instead of directly, with a reference
  // that carries both the object and its component.
  relay->classInfo()
      ->FindOperation("AddConditionalEvent")
      ->invoke(*relay, engine::ObjectRef{&conditional->sceneObject(), conditional});
  earlier->AssignEvents();
  // Both relays share one presser, and the later assignment must replace the earlier listener.
  // Otherwise finishing one hold would also run the events of a previous step.
  relay->AssignEvents();
  EXPECT_TRUE(buttonObject->activeSelf());
  EXPECT_FALSE(holder->activeSelf());
  EXPECT_TRUE(presser->isFiller);
  EXPECT_EQ(presser->OnCompleteEvent.listenerCount(), 1u);
  // Runs the completion list directly, without the 3.5 s hold.
  presser->OnCompleteEvent.Invoke();
  EXPECT_EQ(journal, (std::vector<std::string>{"click", "conditional"}));

  relay->RemoveConditionalEvent();
  // The relay's own events run again, but the conditional count has to stay at 1.
  presser->OnCompleteEvent.Invoke();
  EXPECT_EQ(Noted("conditional"), 1);
}

// ---------------------------------------------------------------- single press

using StoryPressTest = StoryButtonRelaysTest;

TEST_F(StoryPressTest, OneClickFiresOnceAndHidesButtonAndHolderAndReassignShowsOneHandler) {
  Hud();
  game::ButtonEventsAssign& relay = Assign(false);
  auto* conditional = Make("Conditional").AddComponent<game::ConditionalTriggerEvents>();
  Note(conditional->OnConditionEvent, "conditional");
  relay.ConditionalEvents = conditional;
  LoadStaged();
  Note(button->onClick, "stale");  // left by an earlier step
  relay.AssignEvents();
  EXPECT_TRUE(holder->activeSelf());
  EXPECT_TRUE(buttonObject->activeSelf());
  EXPECT_EQ(image->fillAmount(), 1);
  EXPECT_FALSE(presser->isFiller);

  EXPECT_EQ(engine::ui::UiEvents::Click(*buttonObject), 1);
  // The stale listener is missing here because AssignEvents clears the click list before adding
  // its own handler.
  EXPECT_EQ(journal, (std::vector<std::string>{"click", "conditional"}));
  EXPECT_FALSE(buttonObject->activeSelf());
  EXPECT_FALSE(holder->activeSelf());
  // The handler is gone after one click, so a second click cannot fire the step again.
  EXPECT_EQ(button->onClick.listenerCount(), 0u);

  relay.AssignEvents();
  // Assigned twice on purpose: if handlers piled up, the single click below would bring the count
  // to 3 instead of 2.
  relay.AssignEvents();
  EXPECT_TRUE(holder->activeSelf());
  EXPECT_EQ(button->onClick.listenerCount(), 1u);
  button->Click();
  EXPECT_EQ(Noted("click"), 2);
}

TEST_F(StoryPressTest, HandlerOfADestroyedRelayDoesNothing) {
  Hud();
  game::ButtonEventsAssign& relay = Assign(false);
  LoadStaged();
  relay.AssignEvents();
  engine.Destroy(&relay.sceneObject());
  Steps(1);
  // The button outlives the relay and can still hold its handler, which therefore has to notice
  // that the relay is gone.
  button->Click();
  EXPECT_EQ(Noted("click"), 0);
}

TEST_F(StoryPressTest, ButtonInvokerRunsTheClickListWhileTheButtonIsHidden) {
  Hud();
  auto* invoker = Make("Invoker").AddComponent<game::ButtonInvoker>();
  invoker->Button = button;
  auto* designer = Make("Designer").AddComponent<game::PublicEvents>();
  Note(designer->Event, "wired");
  button->onClick.AddWired(Wired(*designer, "InvokeEvents"));
  Note(button->onClick, "listener");
  LoadStaged();
  // Guards the premise: the click list has to run although the button cannot be seen or pressed.
  ASSERT_FALSE(buttonObject->activeInHierarchy());
  invoker->classInfo()->FindOperation("OnClickInvokeButtton")->invoke(*invoker, {});
  EXPECT_EQ(journal, (std::vector<std::string>{"wired", "listener"}));
}

// ---------------------------------------------------------------- tap to fill

using StoryTapTest = StoryButtonRelaysTest;

TEST_F(StoryTapTest, AssignShowsBarButtonAndHolderAndDisablesThePresser) {
  Hud();
  game::TapButtonEvent& relay = Tap();
  // Remove makes the sprite alpha start at 1, so that taps can fade it out.
  relay.Remove = true;
  LoadStaged();
  relay.AssignEvents();
  EXPECT_TRUE(bar->sceneObject().activeSelf());
  EXPECT_TRUE(holder->activeSelf());
  EXPECT_TRUE(buttonObject->activeSelf());
  EXPECT_EQ(image->fillAmount(), 1);
  // With the presser enabled, every tap would also start filling the hold ring.
  EXPECT_FALSE(presser->enabled());
  EXPECT_FALSE(presser->isFiller);
  EXPECT_EQ(relay.alpha, 1);
  engine::ui::UiEvents::PointerDown(*buttonObject);  // the button itself shows the press
  EXPECT_FALSE(presser->pressed) << "the presser takes no pointer events";
  button->Click();
  EXPECT_EQ(Noted("tap"), 1);
}

TEST_F(StoryTapTest, TapsAddAtMostMaxInputAndTheFillingTapFiresFullOnceAndHidesEverything) {
  Hud();
  game::TapButtonEvent& relay = Tap();
  LoadStaged();
  relay.AssignEvents();
  int taps = 0;
  float before = 0;
  // The amount per tap varies up to the given maximum, so the number of taps is not fixed; the
  // bound ends the loop if the bar never fills.
  while (Noted("full") == 0 && taps < 1000) {
    before = bar->value();
    relay.OnTap(0.2f);
    ++taps;
    // The filling tap sets the bar back to 0, so comparing with the value before it would fail.
    if (Noted("full") == 0) {
      EXPECT_GE(bar->value(), before);
      EXPECT_LE(bar->value() - before, 0.2f + 1e-6f);
    }
  }
  ASSERT_EQ(Noted("full"), 1);
  // At no more than 0.2 per tap, a bar of length 1 needs five taps or more.
  EXPECT_GE(taps, 5);
  // Since the bar has been reset, the value before the last tap is used: it must have been within
  // one largest tap of 1.
  EXPECT_GE(before + 0.2f + 1e-6f, 1.0f) << "the last tap brought the bar to 1";
  EXPECT_EQ(bar->value(), 0);
  EXPECT_FALSE(bar->sceneObject().activeSelf());
  EXPECT_FALSE(buttonObject->activeSelf());
  EXPECT_FALSE(holder->activeSelf());
  // The presser is handed back enabled, so that a later hold step can use the same button.
  EXPECT_TRUE(presser->enabled());
  EXPECT_EQ(button->onClick.listenerCount(), 0u);
}

TEST_F(StoryTapTest, MaxInputZeroNeverFills) {
  Hud();
  game::TapButtonEvent& relay = Tap();
  LoadStaged();
  relay.AssignEvents();
  for (int i = 0; i < 200; ++i) relay.OnTap(0);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(Noted("full"), 0);
}

// With both flags Add wins on every tap, while the start alpha follows Remove.
struct SpriteCase {
  bool add, remove;
  float startAlpha;
  float direction;  // alpha change per unit of bar progress
};

class StoryTapSpriteTest : public StoryButtonRelaysTest, public ::testing::WithParamInterface<SpriteCase> {};

TEST_P(StoryTapSpriteTest, SpriteAlphaFollowsTheBarByTheSameSteps) {
  Hud();
  game::TapButtonEvent& relay = Tap();
  relay.ShowSprite = true;
  relay.Add = GetParam().add;
  relay.Remove = GetParam().remove;
  auto* sprite = Make("Hint").AddComponent<engine::render::SpriteRenderer>();
  relay.Sprite = sprite;
  LoadStaged();
  relay.AssignEvents();
  EXPECT_EQ(relay.alpha, GetParam().startAlpha);
  float progress = 0;
  while (Noted("full") == 0) {
    relay.OnTap(0.3f);
    if (Noted("full") == 0) {
      progress = bar->value();
      // The alpha moves by exactly what the bar gained. At a bar value of 0.3, Remove gives 1 -
      // 0.3 = 0.7. With both flags it gives 1 + 0.3 = 1.3, so the alpha is not held at 1.
      EXPECT_NEAR(relay.alpha, GetParam().startAlpha + GetParam().direction * progress, 1e-4);
      EXPECT_EQ(sprite->color.a, relay.alpha);
      // Only the alpha is written; the colour itself has to stay.
      EXPECT_EQ(sprite->color.r, 1);
    }
  }
  if (GetParam().direction < 0) {
    // The bar is already reset here, so only the alpha shows that the last tap was applied before
    // the full event. The amount is not cut off at 1, hence bounds instead of exact values.
    EXPECT_LE(relay.alpha, 1e-6f) << "a full bar leaves the sprite transparent";
  } else {
    EXPECT_GE(relay.alpha, GetParam().startAlpha + 1 - 1e-6f);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, StoryTapSpriteTest,
                         ::testing::Values(SpriteCase{false, true, 1, -1}, SpriteCase{true, false, 0, 1},
                                           SpriteCase{true, true, 1, 1}));

TEST_F(StoryTapTest, ShowSpriteWithoutAddOrRemoveLeavesTheSprite) {
  Hud();
  game::TapButtonEvent& relay = Tap();
  relay.ShowSprite = true;
  auto* sprite = Make("Hint").AddComponent<engine::render::SpriteRenderer>();
  sprite->color = {0.5f, 0.5f, 0.5f, 0.5f};
  relay.Sprite = sprite;
  LoadStaged();
  relay.AssignEvents();
  // A tap of at most 0.5 cannot fill the bar, so the sprite is checked in the middle of tapping.
  relay.OnTap(0.5f);
  EXPECT_EQ(sprite->color, (engine::Color{0.5f, 0.5f, 0.5f, 0.5f}));
}

// ---------------------------------------------------------------- missing references

struct MissingCase {
  const char* name;
  std::function<void(engine::Engine&, SceneObject&)> run;  // the second argument: the relay's object
  const char* warning;
};

class StoryMissingReferenceTest : public StoryButtonRelaysTest, public ::testing::WithParamInterface<MissingCase> {
 public:
  // A button with no presser, no image and no parent.
  static engine::ui::Button* BareButton(engine::Engine& e) {
    // Created in the running engine, because the cases run after LoadStaged. Having no parent, the
    // button also has no holder.
    return e.CreateObject("Bare")->AddComponent<engine::ui::Button>();
  }
};

TEST_P(StoryMissingReferenceTest, WritesOneWarningNamingComponentAndFieldAndDoesNotCrash) {
  SceneObject& relayObject = Make("Relay");
  LoadStaged();
  // Opened before the case runs, since some components warn as soon as they are added.
  engine::LogCapture log;
  GetParam().run(engine, relayObject);
  // The extra frames would expose a warning that is repeated on each frame, as the count must be
  // exactly one.
  Steps(10);
  EXPECT_EQ(log.Count(GetParam().warning), 1) << ::testing::PrintToString(log.Lines());
}

std::vector<MissingCase> MissingCases() {
  using T = engine::Engine;
  using Test = StoryMissingReferenceTest;
  return {
      {"AssignWithoutButton", [](T&, SceneObject& o) { o.AddComponent<game::ButtonEventsAssign>()->AssignEvents(); },
       "ButtonEventsAssign.Button is not set on 'Relay'"},
      {"AssignWithoutPresser",
       [](T& t, SceneObject& o) {
         auto* r = o.AddComponent<game::ButtonEventsAssign>();
         r->Button = Test::BareButton(t);
         r->AssignEvents();
       },
       "ButtonEventsAssign.Button on 'Relay' has no _UIPresser"},
      {"AssignWithoutHolder",
       [](T& t, SceneObject& o) {
         // The same setup as the case before: the bare button lacks both presser and holder, so
         // one call writes two different warnings, and each case counts only its own.
         auto* r = o.AddComponent<game::ButtonEventsAssign>();
         r->Button = Test::BareButton(t);
         r->AssignEvents();
       },
       "ButtonEventsAssign.Button on 'Relay' has no holder"},
      {"FillerWithoutPresser",
       [](T& t, SceneObject& o) {
         auto* r = o.AddComponent<game::FillerButtonEvents>();
         r->Button = Test::BareButton(t);
         r->AssignEvents();
       },
       "FillerButtonEvents.Button on 'Relay' has no _UIPresser"},
      {"TapWithoutSlider",
       [](T& t, SceneObject& o) {
         auto* r = o.AddComponent<game::TapButtonEvent>();
         r->Button = Test::BareButton(t);
         r->OnTap(1);
       },
       "TapButtonEvent.Slider is not set on 'Relay'"},
      {"TapWithoutSprite",
       [](T& t, SceneObject& o) {
         auto* r = o.AddComponent<game::TapButtonEvent>();
         // The slider is present, so the tap gets as far as the sprite, and 0.1 is too little to
         // fill the bar.
         r->Slider = t.CreateObject("Bar")->AddComponent<engine::ui::Slider>();
         r->ShowSprite = r->Remove = true;
         r->OnTap(0.1f);
       },
       "TapButtonEvent.Sprite is not set on 'Relay'"},
      {"PresserWithoutFiller",
       [](T&, SceneObject& o) {
         o.AddComponent<game::_UIPresser>();  // warns once on enabling
       },
       "_UIPresser.filler is not set on 'Relay'"},
      {"InvokerWithoutButton",
       [](T&, SceneObject& o) { o.AddComponent<game::ButtonInvoker>()->OnClickInvokeButtton(); },
       "ButtonInvoker.Button is not set on 'Relay'"},
      {"OverrideWithoutButton",
       [](T&, SceneObject& o) { o.AddComponent<game::OverrideButtonEvents>()->PassEventToButton(); },
       "OverrideButtonEvents.passButton is not set on 'Relay'"},
  };
}

INSTANTIATE_TEST_SUITE_P(Relays, StoryMissingReferenceTest, ::testing::ValuesIn(MissingCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoryButtonRelaysTest, PresserWithoutFillerIgnoresPointerEvents) {
  SceneObject& object = Make("Button");
  auto* lonely = object.AddComponent<game::_UIPresser>();
  // With isFiller set, a working ring would complete well within the 500 frames below.
  lonely->isFiller = true;
  Note(lonely->OnCompleteEvent, "complete");
  LoadStaged();
  engine::LogCapture log;
  engine::ui::UiEvents::PointerDown(object);
  Steps(500);
  engine::ui::UiEvents::PointerUp(object);
  EXPECT_EQ(Noted("complete"), 0);
  // The capture was opened after loading, so the warning given on enabling is not counted: one
  // comes from the press and one from the release.
  EXPECT_EQ(log.Count("_UIPresser.filler is not set"), 2);
}

}  // namespace
}  // namespace gametest
