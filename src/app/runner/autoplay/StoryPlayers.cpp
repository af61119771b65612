/*
 * Recognises cutscenes, fades, dialogue and on-screen buttons, and taps or holds what each calls
 * for. Sees looks at the scene afresh and, for the button players, stores the button that Play
 * then uses, so Play is valid only after Sees returned true in the same frame. Reaction holds back
 * the first action, and nextTap_ paces repeated taps.
 */
#include "app/runner/autoplay/StoryPlayers.h"

#include <algorithm>
#include <functional>

#include <glm/glm.hpp>

#include "app/runner/autoplay/PlayContext.h"
#include "app/runner/autoplay/SceneReading.h"
#include "game/actors/RunManager.h"
#include "game/story/DialogueManager.h"
#include "game/story/Fading.h"
#include "game/story/OverrideButtonEvents.h"
#include "game/story/TapButtonEvent.h"
#include "game/story/_UIPresser.h"
#include "game/ui/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/timeline/TimelinePlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehicles/WheeledVehicle.h"

namespace runner {

namespace {

// Metres from a vehicle within which its get-in button shows.
constexpr float kBesideVehicle = 6.0f;

bool Takes(engine::ui::Button* button) {
  return button && button->enabled() && button->sceneObject().activeInHierarchy() && button->IsInteractable();
}

}  // namespace

// A reaction of 0.4 s gives 0.1 s; anything below 0.2 s is held at the floor of 0.05 s.
double TapInterval(const PlayContext& context) { return std::max(context.options().reaction / 4.0, 1.0 / 20.0); }

bool WatchPlayer::Sees(PlayContext& context) {
  for (auto* player : context.engine().FindObjectsOfType<engine::timeline::TimelinePlayer>()) {
    if (player->enabled() && player->isPlaying()) {
      waiting_ = "the cutscene " + player->playingAsset() + " to end";
      return true;
    }
  }
  if (game::Fading* fading = game::Fading::Instance()) {
    engine::ui::CanvasGroup* fader = fading->Fader.Get();
    // A nearly transparent fader, or one that lets touches through, does not count as a fade.
    if (fader && fader->enabled() && fader->blocksRaycasts && fader->alpha() > 0.01f) {
      waiting_ = "the screen fade to clear";
      return true;
    }
  }
  if (context.ui && context.ui->isFocus) {
    waiting_ = "the controls to come back (the HUD's focus is taken)";
    return true;
  }
  return false;
}

bool DialoguePlayer::Sees(PlayContext&) {
  game::DialogueManager* dialogue = game::DialogueManager::Instance();
  return dialogue && dialogue->isOpen();
}

void DialoguePlayer::Play(PlayContext& context) {
  game::DialogueManager* dialogue = game::DialogueManager::Instance();
  engine::ui::Button* next = FindInTree<engine::ui::Button>(dialogue->sceneObject());
  if (!Takes(next)) {
    waiting_ = "a continue button on the open dialogue box";
    return;
  }
  waiting_ = "its own reading of the dialogue line";
  engine::ui::Text* line = dialogue->dialogueText.Get();
  std::uintptr_t key = std::hash<std::string>{}(line ? line->text : std::string()) ^ dialogue->linesLeft();
  // The low bit keeps the key from being 0, the value Forget leaves, which Ready would take as
  // already seen.
  if (!reaction_.Ready(context, key | 1)) return;
  context.Click(&next->sceneObject());
  // The next line waits for a delay of its own, even if its key is the same.
  reaction_.Forget();
}

bool TakeoverPlayer::Sees(PlayContext& context) {
  button_ = nullptr;
  // No break here: with several matches the last one wins.
  for (auto* takeover : context.engine().FindObjectsOfType<game::OverrideButtonEvents>())
    if (takeover->enabled() && takeover->isOverriding() && Takes(takeover->passButton.Get()))
      button_ = &takeover->passButton.Get()->sceneObject();
  return button_ != nullptr;
}

void TakeoverPlayer::Play(PlayContext& context) {
  if (!reaction_.Ready(context, reinterpret_cast<std::uintptr_t>(button_))) return;
  context.Click(button_);
  reaction_.Forget();
}

bool ActionButtonPlayer::Sees(PlayContext& context) {
  button_ = nullptr;
  for (auto* presser : context.engine().FindObjectsOfType<game::_UIPresser>()) {
    engine::ui::Button* button = presser->sceneObject().GetComponent<engine::ui::Button>();
    if (!Takes(button)) continue;
    button_ = &presser->sceneObject();
    // A tap step turns the presser off and counts the button's clicks.
    kind_ = presser->enabled() && presser->isFiller ? Kind::Hold : Kind::Press;
    // A visible bar tied to this button outranks Hold and Press, whatever the presser's state.
    for (auto* taps : context.engine().FindObjectsOfType<game::TapButtonEvent>()) {
      engine::ui::Slider* bar = taps->Slider.Get();
      if (taps->Button.Get() == button && bar && bar->sceneObject().activeInHierarchy()) kind_ = Kind::Taps;
    }
    break;
  }
  if (!button_) {
    // No usable button remains, so a finger still down is lifted here and not left to the next
    // player.
    if (held_.Get()) Leave(context);
    return false;
  }
  if (kind_ != Kind::Press) return true;
  // A vehicle's button (get in, get out) is pressed only when the marker sends the player to that
  // vehicle; getting out is the driving player's call.
  MarkerView marker = ShownMarker(context.engine());
  // Without a marker there is nothing to compare vehicles with, so the press is taken.
  if (!marker.player) return true;
  if (marker.player->GetComponent<engine::vehicles::WheeledVehicle>()) return false;
  const glm::vec3 at = marker.player->transform().position();
  // The marked vehicle is exempt, but another one within 6 m blocks the press: a target at 2 m and
  // a second car at 5 m give false.
  for (auto* vehicle : context.engine().FindObjectsOfType<engine::vehicles::WheeledVehicle>())
    if (&vehicle->sceneObject() != marker.target &&
        glm::distance(vehicle->sceneObject().transform().position(), at) < kBesideVehicle)
      return false;
  return true;
}

// The finger lifts before the handle is reset, which would lose the button to lift from.
void ActionButtonPlayer::Leave(PlayContext& context) {
  if (engine::SceneObject* held = held_.Get()) context.Release(held);
  held_.Reset();
  reaction_.Forget();
}

void ActionButtonPlayer::Play(PlayContext& context) {
  // Adding the kind, 0 to 2, makes a switch from Press to Taps on the same button start a new
  // delay.
  const auto key = reinterpret_cast<std::uintptr_t>(button_) + static_cast<std::uintptr_t>(kind_);
  waiting_ = "its own reaction to the action button";
  if (!reaction_.Ready(context, key)) return;
  switch (kind_) {
    case Kind::Hold:
      waiting_ = "the action button's ring to fill while it is held";
      // Pressed once, not on every frame; a refused press leaves held_ as it was and is tried
      // again next frame.
      if (held_.Get() != button_) {
        if (context.Press(button_)) held_ = button_;
      }
      return;
    case Kind::Taps:
      waiting_ = "the action button's bar to fill with taps";
      // The reaction is not forgotten between taps, so only TapInterval spaces them.
      if (context.now() >= nextTap_) {
        context.Click(button_);
        nextTap_ = context.now() + TapInterval(context);
      }
      return;
    case Kind::Press:
      waiting_ = "the action button to take the press";
      context.Click(button_);
      reaction_.Forget();
      return;
  }
}

bool RunButtonPlayer::Sees(PlayContext& context) {
  button_ = nullptr;
  for (auto* run : context.engine().FindObjectsOfType<game::RunManager>()) {
    engine::SceneObject* object = run->RunButton.Get();
    if (run->enabled() && object && Takes(object->GetComponent<engine::ui::Button>())) button_ = object;
  }
  return button_ != nullptr;
}

void RunButtonPlayer::Play(PlayContext& context) {
  if (!reaction_.Ready(context, reinterpret_cast<std::uintptr_t>(button_))) return;
  // The delay applies to the first tap; after that the key stays the same and nextTap_ sets the
  // pace.
  if (context.now() < nextTap_) return;
  context.Click(button_);
  nextTap_ = context.now() + TapInterval(context);
}

}  // namespace runner
