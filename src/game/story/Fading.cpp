/*
 * Fades a full-screen overlay with a routine that changes its alpha a little each frame. Init,
 * FadeIn and FadeOut go through DoFading, which replaces whatever is running, while fade chains
 * two runs without stopping others. Each run ends in FadeRun, which opens input again, sets the
 * controls lock and then invokes OnFadeEnd.
 */
#include "game/story/Fading.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "game/core/GameManager.h"
#include "game/core/ManagerStartup.h"
#include "game/core/SingletonLookup.h"
#include "game/ui/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace game {

namespace {
// Equal within float rounding, relative to the larger of the two.
bool Approximately(float a, float b) {
  // Near 0 the relative part vanishes and the floor of eight epsilons, about 9.5e-7, decides; at 1
  // the relative part, 1e-6, is slightly larger.
  return std::abs(b - a) <
         std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::epsilon() * 8);
}
}  // namespace

engine::Handle<Fading> Fading::_Instance;

Fading* Fading::Instance() { return LookUpInstance(_Instance); }

void Fading::Awake() { ClaimAndQueueInit<&Fading::Init>(_Instance, this); }

void Fading::Start() {
  if (!InitFromGameManager) Init();
}

void Fading::Init() {
  if (FadeOutOnLoad) DoFading(FadingMode::FadeOut, 1, 1, true);
}

void Fading::DoFading(FadingMode Mode, float Speed, float wait, bool FocusUI) {
  // Without this, an older run with the other target would pull the alpha back each frame. A
  // stopped run does not reach its end, so it does not invoke OnFadeEnd.
  StopAllRoutines();
  StartRoutine(FadeRun(Mode, Speed, wait, FocusUI));
}

void Fading::fade(float t) { StartRoutine(DarkAndBack(t)); }

engine::Routine Fading::DarkAndBack(float t) {
  StartRoutine(FadeRun(FadingMode::FadeIn, 1, 0, true));
  // The wait counts from the start of the fade in, which itself takes about one second: with t = 3
  // the screen is dark for about two seconds before the second run begins its own hold.
  co_await engine::WaitForSeconds(t);
  StartRoutine(FadeRun(FadingMode::FadeOut, 1, 1, true));
}

engine::Routine Fading::FadeRun(FadingMode mode, float speed, float wait, bool focusUI) {
  engine::ui::CanvasGroup* group = Fader.Get();
  if (!group) {
    if (!warnedNoFader_) engine::Log::Warning("Fading on '" + sceneObject().Path() + "': Fader is not set; no fade");
    warnedNoFader_ = true;
    co_return;
  }
  // Written as a negation so that NaN, which fails every comparison, is treated like 0 or a
  // negative speed.
  if (!(speed > 0) && !warnedSpeed_) {
    warnedSpeed_ = true;
    engine::Log::Warning("Fading on '" + sceneObject().Path() + "': fade speed " + fmt::format("{}", speed) +
                         " never reaches the end; the fade jumps there");
  }
  group->blocksRaycasts = true;
  // Set before the object is switched on, so the overlay does not appear with an alpha left from
  // earlier.
  group->SetAlpha(mode == FadingMode::FadeOut ? 1.0f : 0.0f);
  group->sceneObject().SetActive(true);
  if (UIManager* ui = UIManager::Instance()) ui->Focus(true);
  co_await engine::WaitForSeconds(wait);

  const float target = static_cast<float>(mode);
  for (;;) {
    // Fetched again after every wait, because the overlay can be destroyed while the routine is
    // suspended.
    group = Fader.Get();
    if (!group) co_return;  // the overlay went with its scene
    float alpha = group->alpha();
    // The step below lands exactly on the target, and the pass in the next frame finishes here.
    if (Approximately(alpha, target) || !(speed > 0)) {
      group->SetAlpha(target);
      group->blocksRaycasts = false;
      // Focus(true) locks the controls, so the flag is inverted. OnFadeEnd follows, so a listener
      // that changes the lock has the last word.
      if (UIManager* ui = UIManager::Instance()) ui->Focus(!focusUI);
      OnFadeEnd.Invoke();
      co_return;
    }
    float step = engine().time().deltaTime * speed;
    // The last step is cut to the distance left: at speed 1 and a 0.02 s frame, alpha 0.99 goes to
    // 1, not 1.01.
    group->SetAlpha(std::abs(target - alpha) <= step ? target : alpha + (target > alpha ? step : -step));
    // Held every frame of the fade: a manager that frees the controls in the meantime (the
    // cutscenes' start-up, say) does not hand them to the player under the overlay.
    if (UIManager* ui = UIManager::Instance()) ui->Focus(true);
    co_await engine::NextFrame();
  }
}

void Fading::Register(engine::ComponentRegistry& registry) {
  registry.Add<Fading>("Fading")
      .Field("InitFromGameManager", &Fading::InitFromGameManager)
      .Field("Fader", &Fading::Fader)
      .Field("FadeOutOnLoad", &Fading::FadeOutOnLoad)
      .Field("OnFadeEnd", &Fading::OnFadeEnd)
      .Operation("Init", &Fading::Init)
      .Operation("fade", &Fading::fade)
      .Operation("FadeIn", &Fading::FadeIn)
      .Operation("FadeOut", &Fading::FadeOut);
}

}  // namespace game
