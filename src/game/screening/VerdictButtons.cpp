/*
 * Copies the verdict number held by the controller onto the buttons and marks, by polling it in
 * Update. Number 0 means nothing is picked, as does a missing controller in Update. Confirm only
 * puts up a hint and leaves the number alone.
 */
#include "game/screening/VerdictButtons.h"

#include "game/screening/ButtonController.h"
#include "game/ui/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace game {

VerdictButtons::VerdictButtons() { ReceiveCallbacks(engine::kUpdate); }

void VerdictButtons::Confirm() {
  const ButtonController* verdicts = controller.Get();
  if (!verdicts || verdicts->number != 0) return;
  if (UIManager* ui = UIManager::Instance()) ui->ChangeHint(nothingPicked);
}

void VerdictButtons::Update() {
  const int picked = controller ? controller->number : 0;
  // The two lists may differ in length, so the loop runs to the longer one and checks each index
  // against both.
  for (std::size_t i = 0; i < buttons.size() || i < marks.size(); ++i) {
    // Numbers are one above the index: picked 2 shows marks[1] and dims every button but
    // buttons[1].
    const bool chosen = picked == static_cast<int>(i) + 1;
    if (i < marks.size())
      if (engine::SceneObject* mark = marks[i].Get(); mark && mark->activeSelf() != chosen) mark->SetActive(chosen);
    if (i < buttons.size())
      if (engine::ui::Button* button = buttons[i].Get())
        button->normalColor = (picked == 0 || chosen) ? engine::Color::White() : dimmed;
  }
}

void VerdictButtons::Register(engine::ComponentRegistry& registry) {
  registry.Add<VerdictButtons>("VerdictButtons")
      .Field("controller", &VerdictButtons::controller)
      .Field("buttons", &VerdictButtons::buttons)
      .Field("marks", &VerdictButtons::marks)
      .Field("dimmed", &VerdictButtons::dimmed)
      .Field("nothingPicked", &VerdictButtons::nothingPicked)
      .Operation("Confirm", &VerdictButtons::Confirm);
}

}  // namespace game
