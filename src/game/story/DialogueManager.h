#pragma once

#include <deque>
#include <string>

#include "game/story/Dialogue.h"
#include "game/story/Dialogues.h"
#include "platform/camera/CameraBlend.h"
#include "platform/camera/VirtualCameraBase.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Animator;
class ComponentRegistry;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class UIManager;

// The gameplay scene's player of conversations. A conversation opens the dialogue box (its
// animator's bool "IsOpen"), brings its close-up camera live with priority 20 and locks the HUD's
// controls; each line is typed into the box one character per rendered frame, whatever the time
// scale; the box's continue button (DisplayNextSentence) shows the next line, and after the last one
// the box closes, the camera blends back and the conversation's end list runs.
class DialogueManager : public engine::Component {
 public:
  static constexpr int kFocusPriority = 20;
  static engine::Handle<DialogueManager> _Instance;

  bool InitFromGameManager = true;
  engine::Handle<engine::ui::Text> dialogueText;
  engine::Handle<engine::Animator> DialogueBoxAnimation;  // has the bool parameter "IsOpen"

  // Run time: the lines still to show, and copies taken from the running conversation.
  std::deque<Dialogue> AllDialogues;
  engine::Handle<engine::camera::VirtualCameraBase> Focus;
  engine::Handle<UIManager> UI;
  float filedOfView = 22;
  bool defaultState = true;
  Dialogues currentDialogue;  // whose DialogueEndEvent runs at the end
  engine::camera::CameraBlendDefinition BlendModeStart{engine::camera::CameraBlendStyle::EaseInOut, 2.0f, {}};
  engine::camera::CameraBlendDefinition BlendModeEnd{engine::camera::CameraBlendStyle::EaseInOut, 2.0f, {}};

  static DialogueManager* Instance();

  // An empty queue, and the HUD manager.
  void Init();
  // Opens `record` and shows its first line; without a Focus camera it logs
  // "There is No Focus For Dialogue" and changes nothing. A conversation already open is replaced.
  void StartDialogue(const Dialogues& record);
  // The next line, or the end after the last one (unless the conversation keeps its box open);
  // nothing once the conversation has closed.
  void DisplayNextSentence();
  // Closes the running conversation: the blend back, the box, the camera, the controls, the end list.
  void EndDialogue();
  // Opens or closes the box, the close-up camera and the controls lock.
  void Dialoging(bool open);

  bool isOpen() const { return open_; }
  int linesLeft() const { return static_cast<int>(AllDialogues.size()); }

  void Awake() override;
  void Start() override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  engine::Routine Type(std::string sentence);
  void WarnOnce(bool& warned, const std::string& what);
  bool open_ = false;
  bool warnedText_ = false, warnedBox_ = false, warnedUi_ = false;
};

}  // namespace game
