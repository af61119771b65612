/*
 * Lets an event list trigger a button's click through a registered operation.
 */
#include "game/story/ButtonInvoker.h"

#include "game/story/MissingReference.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Button.h"

namespace game {

// The handle is looked up on each call, so a button that is not set leads to a report instead of a
// click.
void ButtonInvoker::OnClickInvokeButtton() {
  if (engine::ui::Button* button = Button.Get()) button->Click();
  else
    MissingReference::Report(*this, "Button", "no click");
}

void ButtonInvoker::Register(engine::ComponentRegistry& registry) {
  registry.Add<ButtonInvoker>("ButtonInvoker")
      .Field("Button", &ButtonInvoker::Button)
      .Operation("OnClickInvokeButtton", &ButtonInvoker::OnClickInvokeButtton);
}

}  // namespace game
