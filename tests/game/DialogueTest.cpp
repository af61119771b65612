/*
 * Runs conversations and camera focus shots on a small scene and checks text, camera, blend, box
 * animation and control lock together. A DialogueTrigger holds the conversation and starts it; the
 * DialogueManager then shows one line per DisplayNextSentence until the end event fires. Each
 * scene test calls Build itself rather than relying on the constructor, so that it can first set
 * extra and alter the conversation before the scene loads. The focus shot tests reuse that scene
 * through a derived fixture, while the content test reads a conversation from JSON without
 * building it.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "game/actors/AnimationHooks.h"
#include "game/story/CameraFocus.h"
#include "game/story/DialogueManager.h"
#include "game/story/DialogueTrigger.h"
#include "game/ui/UIManager.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorAssets.h"
#include "platform/animation/HookRegistry.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace gametest {
namespace {

using engine::SceneObject;
using engine::camera::CameraBlendDefinition;
using engine::camera::CameraBlendStyle;
using engine::camera::VirtualCamera;

// A gameplay scene cut down to what conversations and focus shots touch: the HUD manager and its
// controls, the dialogue box (label and "IsOpen" animator on the content's controller), the real
// camera with its brain, a base shot and a close-up.
class DialogueTest : public GameTest {
 protected:
  DialogueTest() { game::RegisterAnimationHooks(hooks); }

  // The engine takes ownership through Adopt; the returned reference does not own the object.
  SceneObject& Child(SceneObject& parent, const char* name) {
    return *engine.Adopt(std::make_unique<SceneObject>(engine, name), &parent);
  }
  // Call once per test, after setting extra if the default conversation does not fit. The
  // component pointers below are null until this has run.
  void Build() {
    SceneObject& hub = Make("Hub");
    hub.AddComponent<game::GameManager>();
    ui = hub.AddComponent<game::UIManager>();
    manager = hub.AddComponent<game::DialogueManager>();
    SceneObject& hud = Make("HUD");
    hud.AddComponent<engine::ui::Canvas>();
    ui->ControlsGroup = Child(hud, "Controls").AddComponent<engine::ui::CanvasGroup>();
    SceneObject& box = Child(hud, "Box");
    box.AddComponent<engine::ui::CanvasGroup>()->SetAlpha(0);
    animator = box.AddComponent<engine::Animator>();
    animator->controller = "animators/DialogueBox.json";
    label = Child(box, "Line").AddComponent<engine::ui::Text>();
    manager->dialogueText = label;
    manager->DialogueBoxAnimation = animator;

    SceneObject& camera = Make("Main Camera");
    camera.AddComponent<engine::render::Camera>();
    brain = camera.AddComponent<engine::camera::CameraBrain>();
    Make("DeskView").AddComponent<VirtualCamera>();
    closeUp = Make("CloseUp").AddComponent<VirtualCamera>();
    // Deliberately different from the 22 that the conversation applies, so the test can see the
    // change.
    closeUp->fieldOfView = 60;

    SceneObject& talk = Make("Talk");
    trigger = talk.AddComponent<game::DialogueTrigger>();
    // A reference into the trigger, so the lines below edit its own record and not a copy.
    game::Dialogues& d = trigger->dialogues;
    d.Focus = closeUp;
    d.BlendModeStart = {CameraBlendStyle::EaseIn, 1.5f, {}};
    d.BlendModeEnd = {CameraBlendStyle::Linear, 0.5f, {}};
    for (const char* line : {"<b>One</b>", "Two", "Three"}) d.dialogue.push_back({line, {}, {}});
    d.dialogue[1].TriggerEvents.AddListener([this] { ++secondShown; });
    d.DialogueEndEvent.AddListener([this] { ++ended; });
    // Runs after the defaults are filled in, so it can replace them, and before loading, so
    // start-up checks already see the altered conversation.
    extra(d);
    LoadStaged();
    Frames(2);  // start-up: the trigger switches its close-up off
  }
  // Locking is observed through the HUD group: controls that are not interactable count as locked.
  bool Locked() const { return !ui->ControlsGroup.Get()->interactable; }

  engine::HookRegistry hooks;
  engine::AnimatorAssets assets{CHECKPOINT_SOURCE_DIR "/content", hooks};
  engine::AnimationSystem animation{engine, &assets};
  std::function<void(game::Dialogues&)> extra = [](game::Dialogues&) {};
  game::UIManager* ui = nullptr;
  game::DialogueManager* manager = nullptr;
  game::DialogueTrigger* trigger = nullptr;
  engine::Animator* animator = nullptr;
  engine::ui::Text* label = nullptr;
  engine::camera::CameraBrain* brain = nullptr;
  VirtualCamera* closeUp = nullptr;
  int secondShown = 0, ended = 0;
};

TEST_F(DialogueTest, EachContinueShowsTheNextLineAndThePressAfterTheLastClosesEverything) {
  Build();
  EXPECT_FALSE(closeUp->sceneObject().activeSelf()) << "close-ups are off until used";
  trigger->TriggerDialogue();
  Frames(1);
  EXPECT_EQ(label->text, "<b>One</b>");
  // The trigger raises the close-up's priority and switches its object on, which together let the
  // brain choose it over the desk view.
  EXPECT_EQ(closeUp->priority, 20);
  EXPECT_TRUE(closeUp->sceneObject().activeSelf());
  EXPECT_FLOAT_EQ(closeUp->fieldOfView, 22);
  EXPECT_EQ(brain->defaultBlend, (CameraBlendDefinition{CameraBlendStyle::EaseIn, 1.5f, {}}));
  EXPECT_TRUE(animator->GetBool("IsOpen"));
  EXPECT_TRUE(Locked());
  Frames(2);
  EXPECT_EQ(brain->ActiveVirtualCamera(), closeUp);

  // No frame runs between these presses: text, events and closing all have to take effect within
  // the call.
  manager->DisplayNextSentence();
  EXPECT_EQ(label->text, "Two");
  EXPECT_EQ(secondShown, 1);
  manager->DisplayNextSentence();
  EXPECT_EQ(label->text, "Three");
  EXPECT_EQ(ended, 0);
  // TriggerDialogue has already shown line one, so two presses reach "Three" and this third one
  // finds no line left and ends the conversation.
  manager->DisplayNextSentence();
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(closeUp->priority, 0);
  EXPECT_FALSE(closeUp->sceneObject().activeSelf());
  EXPECT_EQ(brain->defaultBlend, (CameraBlendDefinition{CameraBlendStyle::Linear, 0.5f, {}}));
  EXPECT_FALSE(animator->GetBool("IsOpen"));
  EXPECT_FALSE(Locked());
  manager->DisplayNextSentence();
  EXPECT_EQ(ended, 1) << "a second tap as the box closes does not end it again";
}

TEST_F(DialogueTest, AtEndDefaultStateFalseKeepsTheBoxOpenUntilEndDialogue) {
  extra = [](game::Dialogues& d) { d.AtEndDefaultState = false; };
  Build();
  trigger->TriggerDialogue();
  // Two of the five presses advance to the last line. The other three find nothing further and
  // must neither close the box nor fire the end event.
  for (int i = 0; i < 5; ++i) manager->DisplayNextSentence();
  Frames(3);
  EXPECT_EQ(label->text, "Three");
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(animator->GetBool("IsOpen"));
  EXPECT_EQ(closeUp->priority, 20);
  EXPECT_TRUE(Locked());
  // With the automatic end off, this explicit call is what fires the event, closes the box and
  // frees the controls.
  manager->EndDialogue();
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(animator->GetBool("IsOpen"));
  EXPECT_FALSE(Locked());
}

TEST_F(DialogueTest, ALineIsTypedOneCharacterPerFrameAndContinueReplacesItAtOnce) {
  const std::string thirty = "Passports and boarding <i>passes</i>.";  // 30 characters without the tags
  extra = [&](game::Dialogues& d) { d.dialogue[0].sentences = thirty; };
  Build();
  engine::render::RecordingRenderer picture;
  engine::render::SceneRenderer renderer(engine, picture);
  std::vector<int> shown;  // characters of the line in each frame's picture
  // Advances one frame and records how many characters of the line that frame's picture drew,
  // which can differ from the label's count afterwards.
  auto frame = [&] {
    Frames(1);
    for (const auto& w : picture.widgets)
      if (w.object == "HUD/Box/Line") shown.push_back(w.draw.visibleCharacters);
  };
  trigger->TriggerDialogue();  // between frames, as a tap comes
  EXPECT_EQ(label->characterCount(), 30);
  // Thirty frames reveal the whole line, one character each; the extra one shows that the count
  // then stays at 30.
  for (int i = 0; i < 31; ++i) frame();
  ASSERT_EQ(shown.size(), 31u);
  EXPECT_EQ(shown[0], 1) << "the first character shows alone in the first frame";
  EXPECT_EQ(shown[1], 2);
  EXPECT_EQ(shown[29], 30) << "the last character 29 frames later";
  EXPECT_EQ(shown[30], 30);
  EXPECT_EQ(label->visibleText(), "Passports and boarding passes.");

  // Ending and triggering again restarts the first line from its first character, so the count
  // below does not carry over.
  manager->EndDialogue();
  trigger->TriggerDialogue();
  Frames(10);
  // One character is visible at the start and each of the ten frames adds one: 1 + 10 = 11.
  EXPECT_EQ(label->visibleCharacters(), 11) << "ten pictures drawn, the eleventh character next";
  manager->DisplayNextSentence();
  EXPECT_EQ(label->text, "Two");
  EXPECT_EQ(label->visibleText(), "T") << "the next line replaces the unfinished one at once";
  // "Two" needs only two more frames after its first letter. The spare ones check that typing
  // stops at the end of the line.
  Frames(5);
  EXPECT_EQ(label->visibleText(), "Two");

  engine.time().timeScale = 0;
  manager->DisplayNextSentence();
  // The first letter shows at once and four frames add the other four, so "Three" is complete
  // although scaled time stands still.
  Frames(4);
  EXPECT_EQ(label->visibleText(), "Three") << "typing ignores the time scale";
}

TEST_F(DialogueTest, BadConversationsWarnOnceNamingTheTriggerAndNoFocusChangesNothing) {
  // Capturing starts before Build, because the two warnings come during start-up and not when the
  // conversation is triggered.
  engine::LogCapture log;
  extra = [](game::Dialogues& d) {
    d.Focus.Reset();
    d.dialogue.clear();
  };
  Build();
  EXPECT_EQ(log.Count("warning: DialogueTrigger on 'Talk': the conversation has no Focus camera"), 1);
  EXPECT_EQ(log.Count("warning: DialogueTrigger on 'Talk': the conversation has no lines"), 1);
  // Without a focus camera the trigger refuses to start: the box stays closed, the controls stay
  // free and no end event fires.
  trigger->TriggerDialogue();
  EXPECT_TRUE(log.Contains("error: There is No Focus For Dialogue"));
  EXPECT_FALSE(manager->isOpen());
  EXPECT_FALSE(Locked());
  EXPECT_EQ(ended, 0);

  trigger->dialogues.Focus = closeUp;  // lines still empty: opens and closes at once
  trigger->TriggerDialogue();
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(manager->isOpen());
  EXPECT_FALSE(Locked());
}

// Focus shots: one CameraFocus on its own object, its camera the close-up.
class DialogueCameraFocusTest : public DialogueTest {
 protected:
  // The object is assembled outside the scene and adopted only once its camera and listeners are
  // set, so the component enters the scene fully wired. The frame afterwards lets it start before
  // a test uses it.
  game::CameraFocus& MakeFocus() {
    Build();
    auto object = std::make_unique<SceneObject>(engine, "Focus");
    focus = object->AddComponent<game::CameraFocus>();
    focus->VirtualCameraFocus = closeUp;
    focus->On_VirtualCameraFocus_Start.AddListener([this] { startAt = engine.time().time; });
    focus->On_VirtualCameraFocus_End.AddListener([this] { endAt = engine.time().time; });
    engine.Adopt(std::move(object));
    Frames(1);
    return *focus;
  }
  game::CameraFocus* focus = nullptr;
  // Engine times at which the two lists fired; -1 means not yet, which the tests use to detect an
  // end.
  double startAt = -1, endAt = -1;
};

TEST_F(DialogueCameraFocusTest, DefaultsEndAboutFiveAndATenthSecondsAfterFocusWithTheControlsLockedMeanwhile) {
  MakeFocus();
  const double called = engine.time().time;
  focus->Focus();
  Frames(2);
  EXPECT_EQ(closeUp->priority, 11);
  EXPECT_TRUE(closeUp->sceneObject().activeSelf());
  EXPECT_TRUE(Locked());
  EXPECT_EQ(brain->defaultBlend, (CameraBlendDefinition{CameraBlendStyle::EaseInOut, 2.0f, {}}));
  // The bound of 360 frames is 6 s at 60 frames per second, so a shot that never ends fails the
  // checks below instead of looping forever.
  for (int i = 0; i < 60 * 6 && endAt < 0; ++i) {
    Frames(1);
    // The end may fire during the frame just run, and from then on the controls are allowed to be
    // free.
    if (endAt < 0) {
      EXPECT_TRUE(Locked());
    }
  }
  EXPECT_NEAR(startAt - called, 2.0 / 60, 1e-6) << "the start list a frame after the camera";
  // The tolerance of 0.07 s is about four frames.
  EXPECT_NEAR(endAt - called, 5.1, 0.07);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(closeUp->priority, 0);
  EXPECT_FALSE(closeUp->sceneObject().activeSelf());
  EXPECT_TRUE(focus->sceneObject().activeSelf()) << "a timed run leaves its object active";
}

TEST_F(DialogueCameraFocusTest, EndManuallyHoldsTheViewUntilFocusEndWhichThenSwitchesTheObjectOff) {
  MakeFocus();
  focus->EndManually = true;
  focus->BlendModeEnd = {CameraBlendStyle::Custom, 1.0f, engine::camera::BlendCurve({{0, 0}, {1, 1}})};
  focus->Focus();
  // Eight seconds is well beyond the roughly 5.1 s of a timed run, so an end time still below zero
  // shows that the view is really being held.
  for (int i = 0; i < 60 * 8; ++i) Frames(1);
  EXPECT_LT(endAt, 0);
  EXPECT_EQ(brain->ActiveVirtualCamera(), closeUp) << "still on the focus shot";
  EXPECT_EQ(brain->defaultBlend.style, CameraBlendStyle::Custom) << "the return blend is set after FocusTimer";
  EXPECT_TRUE(Locked());
  focus->FocusEnd();
  // The camera goes off within the call itself; the remaining effects are checked after one more
  // frame.
  EXPECT_FALSE(closeUp->sceneObject().activeSelf());
  Frames(1);
  EXPECT_GT(endAt, 0);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(focus->sceneObject().activeSelf()) << "DisableAtEnd";
  // The return blend lasts 1 s, so a single frame later it must still be in progress.
  EXPECT_TRUE(brain->IsBlending()) << "back to the desk with BlendModeEnd";
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// A conversation as content writes it: keys left out keep their defaults; a wrong key or value is
// refused at its pointer and leaves the record as it was.
TEST_F(DialogueTest, ConversationsReadFromContentAndBadKeysAreErrorsAtTheirPointer) {
  const engine::FieldInfo* field = registry.Find("DialogueTrigger")->FindField("dialogues");
  ASSERT_NE(field, nullptr);
  auto object = std::make_unique<SceneObject>(engine, "Talk");
  // This local hides the fixture's member of the same name, which stays null because Build is not
  // called. The object is never adopted, so the field is read into a component outside any scene.
  auto* trigger = object->AddComponent<game::DialogueTrigger>();
  engine::FieldContext ctx;
  ctx.registry = &registry;
  ASSERT_TRUE(field->read(*trigger, nlohmann::json::parse(R"({
      "AtEndDefaultState": false, "FiledOfview": 30,
      "BlendModeEnd": {"style": "Custom", "duration": 1, "curve": [[0, 0], [1, 1]]},
      "dialogue": [{"sentences": "<b>Hi</b>"}, {"sentences": "Bye"}]})"),
                          ctx))
      << ctx.error;
  const game::Dialogues& d = trigger->dialogues;
  EXPECT_FALSE(d.AtEndDefaultState);
  EXPECT_FLOAT_EQ(d.FiledOfview, 30);
  ASSERT_EQ(d.dialogue.size(), 2u);
  EXPECT_EQ(d.dialogue[1].sentences, "Bye");
  EXPECT_EQ(d.BlendModeStart.style, CameraBlendStyle::EaseInOut) << "left out: the default";
  EXPECT_EQ(d.BlendModeEnd.style, CameraBlendStyle::Custom);
  // Writing the field back must give the same text, tags included, so that reading and writing
  // agree.
  EXPECT_EQ(field->write(*trigger)["dialogue"][0]["sentences"], "<b>Hi</b>");

  engine::FieldContext bad;
  bad.registry = &registry;
  // The reported location is this starting pointer followed by the path inside the value: the
  // second entry has index 1, and the misspelt key comes last.
  bad.pointer = "/dialogues";
  EXPECT_FALSE(
      field->read(*trigger, nlohmann::json::parse(R"({"dialogue": [{"sentences": "x"}, {"sentence": "y"}]})"), bad));
  EXPECT_EQ(bad.errorPointer, "/dialogues/dialogue/1/sentence");
  EXPECT_THAT(bad.error, ::testing::HasSubstr("unknown key 'sentence' (keys: sentences, Actions, TriggerEvents)"));
  EXPECT_EQ(trigger->dialogues.dialogue.size(), 2u) << "nothing half-applied";
}

}  // namespace
}  // namespace gametest
