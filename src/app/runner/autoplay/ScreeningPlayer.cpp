#include "app/runner/autoplay/ScreeningPlayer.h"

#include <algorithm>
#include <cstdint>

#include "app/runner/autoplay/PlayContext.h"
#include "app/runner/autoplay/SceneReading.h"
#include "game/core/Activity.h"
#include "game/screening/ButtonController.h"
#include "game/screening/VerdictButtons.h"
#include "game/screening/WaypointsManager.h"
#include "game/screening/WaypointsSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace runner {

namespace {

// Verdict numbers, as the buttons pick them.
enum Verdict { kPass = 0, kScan = 1, kSusPass = 2, kInvestigate = 3 };

// The scanner reads a passenger a second after it steps in; the front of the scan route is past it.
constexpr double kScanReadSeconds = 1.2;
// A gate moves the line up 1.5 s after it judged a passenger.
constexpr double kLineMovesUp = 2.0;

game::WaypointsManager* LiveQueue(PlayContext& context) {
  if (!context.activity) return nullptr;
  return FindInTree<game::WaypointsManager>(context.activity->sceneObject());
}

game::VerdictButtons* ShownVerdicts(PlayContext& context) {
  for (game::VerdictButtons* buttons : context.engine().FindObjectsOfType<game::VerdictButtons>())
    if (buttons->enabled() && buttons->sceneObject().activeInHierarchy()) return buttons;
  return nullptr;
}

}  // namespace

bool ScreeningPlayer::Sees(PlayContext& context) {
  return LiveQueue(context) != nullptr && ShownVerdicts(context) != nullptr;
}

void ScreeningPlayer::Leave(PlayContext&) { reaction_.Forget(); }

void ScreeningPlayer::Play(PlayContext& context) {
  game::WaypointsManager* queue = LiveQueue(context);
  game::VerdictButtons* verdicts = ShownVerdicts(context);
  game::WaypointsSystem* head = nullptr;
  for (const auto& passenger : queue->Characters)
    if ((head = passenger.Get())) break;
  if (!head) {
    waiting_ = "a passenger at the front of the line (" + std::to_string(queue->Number) + " created, " +
               std::to_string(queue->count) + " still to come)";
    return;
  }
  const bool scannedHead = scanned_.Get() == head;
  if (head->start) {
    waiting_ = "the passenger at the front to stop walking";
    standing_.Reset();
    reaction_.Forget();
    return;
  }
  if (standing_.Get() != head) {
    standing_ = head;
    standingSince_ = context.now();
  }
  // Judged from a place further back, a passenger walks a lane it was not laid out for (through
  // the scanner on its way to the investigation room): wait until the line has moved up. A head
  // that stands back with nobody on the way to a gate gets no more advances, so it is judged there.
  if (head->position > 0) {
    bool leaving = false;
    for (game::WaypointsSystem* passenger : context.engine().FindObjectsOfType<game::WaypointsSystem>())
      if (std::none_of(queue->Characters.begin(), queue->Characters.end(),
                       [&](const auto& inLine) { return inLine.Get() == passenger; }))
        leaving = true;
    if (leaving) standingSince_ = context.now();
    if (leaving || context.now() < standingSince_ + kLineMovesUp) {
      waiting_ = "the line to move up to the passenger at the front";
      return;
    }
  }
  if (scannedHead && context.now() < standingSince_ + kScanReadSeconds) {
    waiting_ = "the scan of the passenger at the front";
    return;
  }
  waiting_ = "its own reaction to the passenger at the front";
  if (!reaction_.Ready(context, reinterpret_cast<std::uintptr_t>(head) + (scannedHead ? 1 : 0))) return;

  // What a careful officer would do: scan the ones not scanned yet about half the time.
  int verdict;
  if (!scannedHead && context.Chance(0.5)) {
    verdict = kScan;
  } else {
    const bool right = context.Chance(context.options().accuracy);
    const bool suspicious = head->Suspicious;
    // From the end of the scan lane the walk to the suspicious-pass gate crosses the pass gate,
    // which judges the passenger first; a scanned suspect is therefore investigated.
    if (suspicious == right) verdict = scannedHead || context.Chance(0.5) ? kInvestigate : kSusPass;
    else
      verdict = kPass;
  }
  if (verdict < 0 || static_cast<std::size_t>(verdict) >= verdicts->buttons.size()) return;
  engine::ui::Button* pick = verdicts->buttons[verdict].Get();
  engine::SceneObject* confirm = FindChildNamed(verdicts->sceneObject(), "Confirm");
  if (!pick || !confirm) {
    waiting_ = "verdict buttons it can press (no button for the verdict, or no Confirm)";
    return;
  }
  if (!context.Click(&pick->sceneObject())) {
    waiting_ = "the verdict buttons to take a tap";
    return;
  }
  context.Click(confirm);
  static const char* const kNames[] = {"pass", "scan", "suspicious pass", "investigate"};
  context.Note(std::string(kNames[verdict]) + " for " + head->sceneObject().name() +
               (head->Suspicious ? " (suspicious)" : " (innocent)") + (head->drop ? " carrying a forbidden item" : "") +
               " at queue position " + std::to_string(head->position));
  reaction_.Forget();
  if (verdict == kScan) scanned_ = head;
}

}  // namespace runner
