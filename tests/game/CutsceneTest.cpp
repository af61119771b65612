/*
 * Plays cutscenes through the manager in fixed steps and checks what the player would see at each
 * point. A started timeline switches its content on, and the TimelineEvents inside that content
 * fires start and end lists. Those lists hand the actor to the sequencer and back, and also append
 * to marks, which is how the tests check order and count. The fixture builds its two timelines in
 * memory but takes the animator controllers from the content directory. The scene must be fully
 * wired before LoadStaged, after which one frame runs before the test body.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "game/actors/AnimationHooks.h"
#include "game/story/TimelineController.h"
#include "game/story/TimelineEvents.h"
#include "game/story/TimelineHandler.h"
#include "game/story/TimelineManager.h"
#include "game/story/TimelineTracks.h"
#include "game/ui/UIManager.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorAssets.h"
#include "platform/animation/HookRegistry.h"
#include "platform/core/Log.h"
#include "platform/timeline/TimelineAssets.h"
#include "platform/timeline/TimelineParser.h"
#include "platform/timeline/TimelinePlayer.h"
#include "platform/timeline/TimelineSystem.h"
#include "platform/timeline/TrackRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace gametest {
namespace {

constexpr float kDt = 0.125f;  // exact in binary: clip weights below are exact

// Stands in for the IK layer's foot grounding, which hand-overs switch off.
class Grounder : public engine::Component {};

// A gameplay scene's cutscene pieces, built in code: the managers, the HUD's skip button, bars and
// subtitle label, the shared player, and two cutscenes whose content holds a character and the
// TimelineEvents (last, so that the character is awake when the hand-over runs).
class CutsceneTest : public GameTest {
 protected:
  // Hooks and track types are registered first, because Timeline parses its JSON against the
  // tracks registry.
  CutsceneTest() {
    registry.Add<Grounder>("Grounder");
    game::RegisterAnimationHooks(hooks);
    game::RegisterTimelineTracks(tracks);
    // The subtitle clips overlap on purpose: the first runs from 1 to 4 and the second from 3.5 to
    // 6, so both are active for half a second. The bars switch to their closing state at 19.4,
    // which leaves them 0.6 s before the timeline ends at 20. The text begins with a comma because
    // it is appended after the activation track.
    Timeline("timelines/Long.json", "Long", 20, R"(,
      {"type": "SubtitleTrack", "binding": "HUD/Subtitles", "clips": [
        {"start": 1, "duration": 3, "easeIn": 0.5, "easeOut": 0.5, "fields": {"subtitleText": "First line"}},
        {"start": 3.5, "duration": 2.5, "easeIn": 0.5, "fields": {"subtitleText": "Second line"}}]},
      {"type": "Animation", "binding": "HUD/Bars", "clips": [
        {"start": 0, "duration": 19.4, "state": "CinematicBarsIn"}, {"start": 19.4, "duration": 0.6, "state": "CinematicBarsOut"}]},
      {"type": "Animation", "binding": "Cutscenes/Long/Actor", "controller": "animators/CutsceneActor.json",
       "clips": [{"start": 0, "duration": 20, "state": "Run"}]})");
    Timeline("timelines/Short.json", "Short", 4, "");

    auto& gm = Make("GameManager");
    gm.AddComponent<game::GameManager>();
    ui = gm.AddComponent<game::UIManager>();
    manager = gm.AddComponent<game::TimelineManager>();
    auto& hud = Make("HUD");
    auto* controls = engine.CreateObject("Controls", &hud);
    ui->ControlsGroup = engine::Handle<engine::ui::CanvasGroup>(controls->AddComponent<engine::ui::CanvasGroup>());
    auto* skipObject = engine.CreateObject("Skip", &hud);
    skip = skipObject->AddComponent<engine::ui::Button>();
    // Starts hidden, so a visible button later proves that the cutscene's start showed it.
    skipObject->SetActive(false);
    auto* subtitles = engine.CreateObject("Subtitles", &hud);
    label = subtitles->AddComponent<engine::ui::Text>();
    // Old text is planted here so that a test can see the start of a cutscene clear it.
    label->text = "left over";
    subtitles->SetActive(false);
    auto* bars = engine.CreateObject("Bars", &hud);
    barsAnimator = bars->AddComponent<engine::Animator>();
    barsAnimator->controller = "animators/CinematicBars.json";
    topBar = engine.CreateObject("Top", bars)->AddComponent<engine::ui::RectTransform>();

    auto& cutscenes = Make("Cutscenes");
    director = cutscenes.AddComponent<engine::timeline::TimelinePlayer>();
    longEvents = Content(cutscenes, "Long", true);
    shortEvents = Content(cutscenes, "Short", false);

    manager->SkipButton = engine::Handle<engine::ui::Button>(skip);
    manager->cutsceneDirector = engine::Handle<engine::timeline::TimelinePlayer>(director);
    // The position in this list is the number the tests pass to PlayFromTimelines: 0 is Long, 1 is
    // Short.
    manager->Custscens = {"timelines/Long.json", "timelines/Short.json"};
    manager->AllCutscenesAssets = engine::Handle<engine::SceneObject>(&cutscenes);
    manager->CinematicBars = engine::Handle<engine::Animator>(barsAnimator);
    manager->Subtitles = engine::Handle<engine::SceneObject>(subtitles);
    LoadStaged();
    Frames(1);
  }

  // A cutscene of `duration` seconds whose activation track shows Cutscenes/NAME, plus `tracks`.
  void Timeline(const std::string& path, const std::string& name, double duration, const std::string& tracksJson) {
    // The activation clip spans the full duration and "Inactive" switches the content off
    // afterwards. Extra tracks are pasted straight behind the first one, so a non-empty tracksJson
    // has to bring its own leading comma.
    std::string text = R"({"duration": )" + std::to_string(duration) + R"(, "tracks": [
        {"type": "Activation", "binding": "Cutscenes/)" +
                       name + R"(", "postPlayback": "Inactive",
         "clips": [{"start": 0, "duration": )" +
                       std::to_string(duration) + "}]}" + tracksJson + "]}";
    auto asset = std::make_shared<engine::timeline::TimelineAsset>();
    engine::ContentError error;
    // On a parse failure the assertion leaves this helper before the asset is added, and prints
    // the parser's own message.
    ASSERT_TRUE(engine::timeline::TimelineParser(&tracks, path).Parse(nlohmann::json::parse(text), *asset, error))
        << error.Text();
    timelineAssets.Add(path, asset);
  }

  // Builds the root with an Actor and an Events child and returns the events component. A test
  // reaches the root, which the activation track switches, through that component's parent object.
  game::TimelineEvents* Content(engine::SceneObject& parent, const std::string& name, bool skipAble) {
    auto* root = engine.CreateObject(name, &parent);
    auto* actor = engine.CreateObject("Actor", root);
    auto* animator = actor->AddComponent<engine::Animator>();
    animator->controller = "animators/Passenger.json";
    actor->AddComponent<Grounder>();
    // The listeners below copy this handle, so they do not depend on the local variable once the
    // function has returned.
    engine::Handle<game::TimelineHandler> handler(actor->AddComponent<game::TimelineHandler>());
    auto* events = engine.CreateObject("Events", root)->AddComponent<game::TimelineEvents>();
    events->SkipAble = skipAble;
    // As content wires it: the character goes to the sequencer at the start and comes back at the end.
    events->OnTimelineStart.AddListener([handler] { handler->IsTimeLine(true); });
    events->OnTimelineEnd.AddListener([handler] { handler->IsTimeLine(false); });
    // The name is captured by copy, because the parameter is a reference that may not outlive this
    // call.
    events->OnTimelineStart.AddListener([this, name] { marks.push_back(name + ".start"); });
    events->OnTimelineEnd.AddListener([this, name] { marks.push_back(name + ".end"); });
    root->SetActive(false);
    return events;
  }

  // Advances the engine by n times kDt: 8 frames are one second, 40 frames are five.
  void StepFrames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kDt);
  }
  // Both helpers read the object's own flag, not whether its parents are active.
  bool SkipShown() const { return skip->sceneObject().activeSelf(); }
  bool SubtitlesShown() const { return label->sceneObject().activeSelf(); }

  engine::LogCapture log;
  std::vector<std::string> marks;
  // The registries come before the asset stores that use them, and the stores before the systems
  // that take their addresses. Members are destroyed in reverse, so no system outlives its store.
  engine::HookRegistry hooks;
  engine::timeline::TrackRegistry tracks;
  engine::AnimatorAssets animatorAssets{CHECKPOINT_SOURCE_DIR "/content", hooks};
  engine::timeline::TimelineAssets timelineAssets{CHECKPOINT_SOURCE_DIR "/content", &tracks};
  engine::timeline::TimelineSystem timelineSystem{engine, &timelineAssets, &animatorAssets};
  engine::AnimationSystem animation{engine, &animatorAssets};
  game::UIManager* ui = nullptr;
  game::TimelineManager* manager = nullptr;
  engine::timeline::TimelinePlayer* director = nullptr;
  engine::ui::Button* skip = nullptr;
  engine::ui::Text* label = nullptr;
  engine::Animator* barsAnimator = nullptr;
  engine::ui::RectTransform* topBar = nullptr;
  game::TimelineEvents* longEvents = nullptr;
  game::TimelineEvents* shortEvents = nullptr;
};

TEST_F(CutsceneTest, TheStartShowsSkipAndSubtitlesLocksTheControlsAndHandsTheCharacterOver) {
  EXPECT_FALSE(ui->isFocus);  // Init released them
  manager->PlayFromTimelines(game::Cutscene::DiveCatch);
  EXPECT_EQ(marks, (std::vector<std::string>{"Long.start"}));
  EXPECT_TRUE(SkipShown());
  EXPECT_TRUE(SubtitlesShown());
  EXPECT_EQ(label->text, "");
  EXPECT_TRUE(ui->isFocus);
  auto* actor = engine.Find("Cutscenes/Long/Actor");
  ASSERT_NE(actor, nullptr);
  EXPECT_TRUE(log.Contains("Null Animator"));
  // The hand-over must switch foot grounding off, while the sequencer drives the character.
  EXPECT_FALSE(actor->GetComponent<Grounder>()->enabled());
  // The character's own controller came off; the cutscene's track put its own on.
  auto* animator = actor->GetComponent<engine::Animator>();
  ASSERT_NE(animator->controllerAsset(), nullptr);
  EXPECT_EQ(animator->controllerAsset()->file, "animators/CutsceneActor.json");
  StepFrames(1);
  EXPECT_EQ(animator->GetCurrentStateName(), "Run");
  EXPECT_EQ(barsAnimator->GetCurrentStateName(), "CinematicBarsIn");
  // With the step above this makes nine steps, or 1.125 s, well past the 0.6 s slide.
  StepFrames(8);
  EXPECT_FLOAT_EQ(topBar->sizeDelta.y, 150.0f);  // slid fully in after its 0.6 s
}

TEST_F(CutsceneTest, SubtitleAlphaIsTheClipWeightAndTheLaterOfTwoOverlappingClipsWins) {
  manager->PlayFromTimelines(0);
  struct Sample {
    double time;
    const char* text;
    float alpha;
  };
  // The weights follow from the clip times. At 1.25 the first clip is 0.25 s into a 0.5 s ease-in,
  // giving 0.5. At 3.625 it has 0.375 s left of its ease-out, giving 0.75, while the second clip
  // is 0.125 s in, giving 0.25. At 6.5 the second clip has ended at 6, so text and alpha are both
  // cleared.
  const Sample samples[] = {
      {0.5, "", 0.0f},
      {1.25, "First line", 0.5f},
      {2.0, "First line", 1.0f},
      {3.625, "Second line", 0.25f},  // first at 0.75, second at 0.25: the later one sets both
      {3.75, "Second line", 0.5f},
      {4.5, "Second line", 1.0f},
      {6.5, "", 0.0f},
  };
  double now = 0;
  for (const Sample& s : samples) {
    // Samples must ascend and be multiples of kDt, since the cast drops any fraction. From 2.0 to
    // 3.625 is 1.625 s, which is exactly 13 steps. The assertion on the director's time catches a
    // sample that breaks this.
    StepFrames(static_cast<int>((s.time - now) / kDt));
    now = s.time;
    ASSERT_DOUBLE_EQ(director->time(), s.time);
    EXPECT_EQ(label->text, s.text) << s.time;
    EXPECT_FLOAT_EQ(label->color.a, s.alpha) << s.time;
    EXPECT_EQ(label->color.r, 1.0f);
  }
}

TEST_F(CutsceneTest, SkipLandsATenthBeforeTheEndSlidesTheBarsOutAndTheEndComesOnce) {
  manager->PlayFromTimelines(0);
  StepFrames(40);  // 5 s into 20
  skip->Click();
  // The jump goes to 0.1 s before the end at 20 instead of stopping the player, so the ordinary
  // end still has to run. Until it does, the button stays visible and the controls stay locked.
  EXPECT_DOUBLE_EQ(director->time(), 19.9);
  EXPECT_TRUE(SkipShown());
  EXPECT_TRUE(ui->isFocus);
  StepFrames(1);  // 0.125 s: past the end
  // The landing point 19.9 lies inside the closing clip that starts at 19.4, so the bars slide out
  // even though the middle of the cutscene was jumped over.
  EXPECT_EQ(barsAnimator->GetCurrentStateName(), "CinematicBarsOut");
  EXPECT_EQ(marks, (std::vector<std::string>{"Long.start", "Long.end"}));
  EXPECT_FALSE(SkipShown());
  EXPECT_FALSE(SubtitlesShown());
  EXPECT_FALSE(ui->isFocus);
  EXPECT_FALSE(longEvents->sceneObject().activeInHierarchy());
  // Another 1.25 s gives the bars time to close and would reveal a second end event.
  StepFrames(10);
  EXPECT_EQ(marks.size(), 2u);
  EXPECT_FLOAT_EQ(topBar->sizeDelta.y, 0.0f);
  // The listener stays armed on the hidden button; pressing it again changes nothing.
  EXPECT_EQ(skip->onClick.listenerCount(), 1u);
}

TEST_F(CutsceneTest, ACutsceneThatCannotBeSkippedKeepsTheButtonHiddenThoughArmed) {
  manager->PlayFromTimelines(1);
  EXPECT_EQ(marks, (std::vector<std::string>{"Short.start"}));
  EXPECT_FALSE(SkipShown());
  EXPECT_EQ(skip->onClick.listenerCount(), 1u);
  // 33 steps are 4.125 s, just past the 4 s length.
  StepFrames(33);
  EXPECT_EQ(marks, (std::vector<std::string>{"Short.start", "Short.end"}));
  EXPECT_FALSE(ui->isFocus);
}

TEST_F(CutsceneTest, ACutsceneStartedWhileAnotherRunsEndsTheFirstThenStartsTheSecond) {
  manager->PlayFromTimelines(0);
  StepFrames(8);
  manager->PlayFromTimelines(1);
  // The order is the point here: the first cutscene's end must come before the second one's start,
  // or its clean-up would undo the new lock on the controls.
  EXPECT_EQ(marks, (std::vector<std::string>{"Long.start", "Long.end", "Short.start"}));
  EXPECT_TRUE(ui->isFocus);   // the second start locks again after the first end released them
  EXPECT_FALSE(SkipShown());  // the second cannot be skipped
  EXPECT_TRUE(SubtitlesShown());
  // Two starts still leave one listener, so a click cannot trigger a skip twice.
  EXPECT_EQ(skip->onClick.listenerCount(), 1u);
  EXPECT_EQ(director->playingAsset(), "timelines/Short.json");
  // Five seconds outlast the 4 s cutscene. The total of four marks shows that neither cutscene
  // ended twice.
  StepFrames(40);
  EXPECT_EQ(marks.back(), "Short.end");
  EXPECT_EQ(marks.size(), 4u);
}

TEST_F(CutsceneTest, AnIndexPastTheListPlaysTheLastCutsceneAndNoneIsRefused) {
  manager->PlayFromTimelines(game::Cutscene::PlaneLand);  // only two cutscenes
  EXPECT_EQ(director->playingAsset(), "timelines/Short.json");
  // Stopped first, so that isPlaying staying false proves the refused index started nothing.
  director->Stop();
  manager->PlayFromTimelines(-1);
  EXPECT_FALSE(director->isPlaying());
  EXPECT_TRUE(log.Contains("no cutscene -1 to play"));
  manager->SetAllTimeLineAssets();
  EXPECT_FALSE(longEvents->sceneObject().parent()->activeSelf());
}

TEST_F(CutsceneTest, HandOverAndBackOnlyForAnActiveCharacter) {
  engine::SceneObject* root = longEvents->sceneObject().parent();
  root->SetActive(true);  // wakes the content (and its TimelineEvents) without the player
  auto* actor = root->Find("Actor");
  auto* handler = actor->GetComponent<game::TimelineHandler>();
  auto* animator = actor->GetComponent<engine::Animator>();
  animator->SetControllerPath("animators/Passenger.json");  // as its own, bound again for the test
  // A return without an earlier hand-over must leave the controller in place.
  handler->IsTimeLine(false);
  EXPECT_EQ(animator->controllerAsset()->file, "animators/Passenger.json");
  // Handing over removes the controller asset. The return has to bind the same file again and
  // switch the grounding back on.
  handler->IsTimeLine(true);
  EXPECT_EQ(animator->controllerAsset(), nullptr);
  handler->IsTimeLine(false);
  ASSERT_NE(animator->controllerAsset(), nullptr);
  EXPECT_EQ(animator->controllerAsset()->file, "animators/Passenger.json");
  EXPECT_TRUE(actor->GetComponent<Grounder>()->enabled());
  actor->SetActive(false);
  handler->IsTimeLine(true);  // inactive: nothing happens, also once it is active again
  actor->SetActive(true);
  EXPECT_NE(animator->controllerAsset(), nullptr);
  EXPECT_TRUE(actor->GetComponent<Grounder>()->enabled());
}

// Here the controller plays on the shared director directly, without going through the manager.
// Its skip lands 0.2 s before the end, at 19.8, where the manager's lands 0.1 s before it.
TEST_F(CutsceneTest, AControllersOwnTimelineWithoutSkipButtonPlaysAndSaysSo) {
  auto* controller = engine.CreateObject("Trigger")->AddComponent<game::TimelineController>();
  controller->OverideThisTimeline = "timelines/Long.json";
  controller->PlayThisTimeline(director);
  EXPECT_TRUE(log.Contains("NoSkipButtton"));
  EXPECT_TRUE(director->isPlaying());
  controller->SkipCutscene();
  EXPECT_DOUBLE_EQ(director->time(), 19.8);
  controller->SkipButton = engine::Handle<engine::ui::Button>(skip);
  // Playing again after the button is assigned arms it, so the click now reaches the same 19.8
  // that the direct call did.
  controller->PlayThisTimeline(director);
  skip->Click();
  EXPECT_DOUBLE_EQ(director->time(), 19.8);
  EXPECT_EQ(skip->onClick.listenerCount(), 1u);
}

}  // namespace
}  // namespace gametest
