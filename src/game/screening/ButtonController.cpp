/*
 * Holds a picked verdict until it is confirmed, then runs the event list that belongs to it.
 * SetNumber and Pressed work as a pair through `number`, while the four direct methods invoke the
 * same lists and bypass it. Start finds the audio source that the click plays on.
 */
#include "game/screening/ButtonController.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace game {

void ButtonController::Start() {
  // Replaces whatever the registered audio field held before.
  audio = engine::Handle<engine::AudioSource>(sceneObject().GetComponent<engine::AudioSource>());
  if (!audio)
    engine::Log::Warning("ButtonController on '" + sceneObject().Path() + "': no audio source; the click is silent");
}

void ButtonController::SetNumber(int value) { number = value; }

void ButtonController::Pressed() {
  // The click comes before the choice, so it sounds even when nothing is picked.
  Click();
  switch (number) {
    case 1: pass.Invoke(); break;
    case 2: scan.Invoke(); break;
    case 3: suspass.Invoke(); break;
    case 4: investigate.Invoke(); break;
    default: break;
  }
  // Cleared after the list has run, so its operations still see the verdict in `number`, and a
  // pick made by one of them is dropped here. A second press without a new pick only clicks.
  number = 0;
}

void ButtonController::Click() {
  if (engine::AudioSource* source = audio.Get()) source->PlayOneShot(clip);
}

void ButtonController::Pass() { pass.Invoke(); }
void ButtonController::Scan() { scan.Invoke(); }
void ButtonController::SusPass() { suspass.Invoke(); }
void ButtonController::Investigate() { investigate.Invoke(); }

void ButtonController::Register(engine::ComponentRegistry& registry) {
  registry.Add<ButtonController>("ButtonController")
      .Field("clip", &ButtonController::clip)
      .Field("audio", &ButtonController::audio)
      .Field("number", &ButtonController::number)
      .Field("pass", &ButtonController::pass)
      .Field("scan", &ButtonController::scan)
      .Field("investigate", &ButtonController::investigate)
      .Field("suspass", &ButtonController::suspass)
      .Operation("SetNumber", &ButtonController::SetNumber)
      .Operation("Pressed", &ButtonController::Pressed)
      .Operation("Pass", &ButtonController::Pass)
      .Operation("Scan", &ButtonController::Scan)
      .Operation("SusPass", &ButtonController::SusPass)
      .Operation("Investigate", &ButtonController::Investigate);
}

}  // namespace game
