#include "game/story/DialogueManager.h"

#include <algorithm>

#include "game/core/GameManager.h"
#include "game/core/ManagerStartup.h"
#include "game/core/SingletonLookup.h"
#include "game/story/RigBlend.h"
#include "game/ui/UIManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace game {

engine::Handle<DialogueManager> DialogueManager::_Instance;

DialogueManager* DialogueManager::Instance() { return LookUpInstance(_Instance); }

void DialogueManager::Awake() { ClaimAndQueueInit<&DialogueManager::Init>(_Instance, this); }

void DialogueManager::Start() {
  if (!InitFromGameManager) Init();
}

void DialogueManager::Init() {
  AllDialogues.clear();
  UI = engine::Handle<UIManager>(UIManager::Instance());
}

void DialogueManager::WarnOnce(bool& warned, const std::string& what) {
  if (warned) return;
  warned = true;
  engine::Log::Warning("DialogueManager on '" + sceneObject().Path() + "': " + what);
}

void DialogueManager::StartDialogue(const Dialogues& record) {
  if (!record.Focus.Get()) {
    engine::Log::Error("There is No Focus For Dialogue");
    return;
  }
  BlendModeStart = record.BlendModeStart;
  BlendModeEnd = record.BlendModeEnd;
  Focus = record.Focus;
  filedOfView = record.FiledOfview;
  defaultState = record.AtEndDefaultState;
  currentDialogue = record;
  Dialoging(true);
  AllDialogues.assign(record.dialogue.begin(), record.dialogue.end());
  SetRigDefaultBlend(engine(), BlendModeStart);
  DisplayNextSentence();
}

void DialogueManager::DisplayNextSentence() {
  if (!AllDialogues.empty()) {
    StopAllRoutines();  // a line still being typed is dropped
    Dialogue line = std::move(AllDialogues.front());
    AllDialogues.pop_front();
    StartRoutine(Type(line.sentences));
    if (ActionTrigger* action = line.Actions.Get()) action->SetAction();
    line.TriggerEvents.Invoke();
  } else if (defaultState && open_) {
    // Only a conversation still open ends: a second tap on the continue button in the frame the
    // box closes must not run the end list again.
    EndDialogue();
  }
}

void DialogueManager::EndDialogue() {
  SetRigDefaultBlend(engine(), BlendModeEnd);
  Dialoging(false);
  currentDialogue.DialogueEndEvent.Invoke();
}

void DialogueManager::Dialoging(bool open) {
  open_ = open;
  if (auto* camera = Focus.Get()) {
    camera->SetFieldOfView(std::clamp(filedOfView, 1.0f, 180.0f));
    camera->sceneObject().SetActive(open);
    camera->SetPriority(open ? kFocusPriority : 0);
  }
  if (UIManager* ui = UI.Get() ? UI.Get() : UIManager::Instance()) {
    ui->Focus(open);
  } else {
    WarnOnce(warnedUi_, "no UIManager in the scene; the controls stay as they are");
  }
  if (auto* box = DialogueBoxAnimation.Get()) box->SetBool("IsOpen", open);
  else
    WarnOnce(warnedBox_, "DialogueBoxAnimation is not set; the dialogue box does not open or close");
}

// One character per rendered frame: the first shows in the first frame drawn after the line starts,
// and each later one is added right after a frame is drawn, so every character gets a frame of its
// own whether the line started inside a frame or between two (a tap). Tags never count. The whole
// line is in the label from the start, so the layout does not shift as it is typed.
engine::Routine DialogueManager::Type(std::string sentence) {
  engine::ui::Text* label = dialogueText.Get();
  if (!label) {
    WarnOnce(warnedText_, "dialogueText is not set; the lines are not shown");
    co_return;
  }
  label->SetText(std::move(sentence));
  const int count = label->characterCount();
  label->maxVisibleCharacters = std::min(count, 1);
  for (int shown = 1; shown < count; ++shown) {
    co_await engine::EndOfFrame();
    label = dialogueText.Get();
    if (!label) co_return;
    label->maxVisibleCharacters = shown + 1;
  }
}

void DialogueManager::Register(engine::ComponentRegistry& registry) {
  registry.Add<DialogueManager>("DialogueManager")
      .Field("InitFromGameManager", &DialogueManager::InitFromGameManager)
      .Field("dialogueText", &DialogueManager::dialogueText)
      .Field("DialogueBoxAnimation", &DialogueManager::DialogueBoxAnimation)
      .Field("BlendModeStart", &DialogueManager::BlendModeStart)
      .Field("BlendModeEnd", &DialogueManager::BlendModeEnd)
      .State<bool>("isOpen", [](const DialogueManager& m) { return m.isOpen(); })
      .State<int>("linesLeft", [](const DialogueManager& m) { return m.linesLeft(); })
      .State<float>("filedOfView", [](const DialogueManager& m) { return m.filedOfView; })
      .State<bool>("defaultState", [](const DialogueManager& m) { return m.defaultState; })
      .Operation("Init", &DialogueManager::Init)
      .Operation("DisplayNextSentence", &DialogueManager::DisplayNextSentence)
      .Operation("EndDialogue", &DialogueManager::EndDialogue)
      .Operation("Dialoging", &DialogueManager::Dialoging);
}

}  // namespace game
