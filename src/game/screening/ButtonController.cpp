#include "game/screening/ButtonController.h"

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace game {

namespace {
constexpr const char* kPlayOneShot = "PlayOneShot";

const engine::OperationInfo* PlayOneShotOf(const engine::Component& component) {
  const engine::ClassInfo* cls = component.classInfo();
  const engine::OperationInfo* op = cls ? cls->FindOperation(kPlayOneShot, true) : nullptr;
  return op && op->argument == engine::ArgKind::String ? op : nullptr;
}
}  // namespace

void ButtonController::Start() {
  audio.Reset();
  for (const auto& component : gameObject().components())
    if (!component->destroyPending() && PlayOneShotOf(*component)) {
      audio = engine::Handle<engine::Component>(component.get());
      break;
    }
  if (!audio)
    engine::Log::Warning("ButtonController on '" + gameObject().Path() +
                         "': no audio source (a component with PlayOneShot); the click is silent");
}

void ButtonController::SetNumber(int value) { number = value; }

void ButtonController::Pressed() {
  Click();
  switch (number) {
    case 1: pass.Invoke(); break;
    case 2: scan.Invoke(); break;
    case 3: suspass.Invoke(); break;
    case 4: investigate.Invoke(); break;
    default: break;
  }
  number = 0;
}

void ButtonController::Click() {
  engine::Component* source = audio.Get();
  if (!source) return;
  if (const engine::OperationInfo* play = PlayOneShotOf(*source)) play->invoke(*source, engine::Value(clip));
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
