/*
 * Prepares one conversation at scene start and later hands it to the scene's DialogueManager.
 * StartDialogue takes the record by const reference and works on copies, so the same trigger can
 * start its conversation again.
 */
#include "game/story/DialogueTrigger.h"

#include "game/story/DialogueManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace game {

void DialogueTrigger::Start() {
  const std::string who = "DialogueTrigger on '" + sceneObject().Path() + "': ";
  // DialogueManager::Dialoging switches this same object on when the conversation opens and off
  // when it closes.
  if (auto* camera = dialogues.Focus.Get()) camera->sceneObject().SetActive(false);
  else
    engine::Log::Warning(who + "the conversation has no Focus camera; it will not start");
  // With no lines, StartDialogue's own call to DisplayNextSentence finds the queue empty and, if
  // AtEndDefaultState is true, ends the conversation at once.
  if (dialogues.dialogue.empty())
    engine::Log::Warning(who + "the conversation has no lines" +
                         (dialogues.AtEndDefaultState ? "; it closes as soon as it opens"
                                                      : " and stays open until EndDialogue is called"));
}

void DialogueTrigger::TriggerDialogue() {
  if (DialogueManager* manager = DialogueManager::Instance()) manager->StartDialogue(dialogues);
  else
    engine::Log::Warning("DialogueTrigger on '" + sceneObject().Path() + "': no DialogueManager in the scene");
}

void DialogueTrigger::Register(engine::ComponentRegistry& registry) {
  registry.Add<DialogueTrigger>("DialogueTrigger")
      .Field("dialogues", &DialogueTrigger::dialogues)
      .Operation("TriggerDialogue", &DialogueTrigger::TriggerDialogue);
}

}  // namespace game
