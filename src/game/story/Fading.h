#pragma once

#include "game/story/FadingMode.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Handle.h"
#include "platform/ui/CanvasGroup.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// The gameplay scene's full-screen fade overlay. A fade run blocks pointer input and locks the
// HUD's controls while it runs, moves the overlay's alpha to the mode's end at Speed alpha units
// per second of game time, then lets input through again and invokes OnFadeEnd. Optionally it
// reveals the scene from opaque when the scene starts.
class Fading : public engine::Component {
 public:
  static engine::Handle<Fading> _Instance;

  bool InitFromGameManager = true;
  engine::Handle<engine::ui::CanvasGroup> Fader;  // the overlay; its object is never deactivated
  bool FadeOutOnLoad = false;
  engine::EventList OnFadeEnd;  // after every fade run

  static Fading* Instance();

  // The load fade, when FadeOutOnLoad: DoFading(FadeOut, 1, 1, true).
  void Init();
  // Stops every fade of this component, then fades: the overlay jumps to the mode's start, holds
  // `wait` seconds, and moves to its end. FocusUI true gives the controls back at the end; false
  // leaves them locked. A Speed of 0 or less jumps to the end (one warning).
  void DoFading(FadingMode Mode, float Speed, float wait, bool FocusUI);
  // Dark and back: a fade in at speed 1 now and, `t` seconds later, a fade out at speed 1 after
  // holding the dark screen for one second. Does not stop fades already running.
  void fade(float t);
  // One-argument forms for event lists, which pass a single value: the screen goes dark at `Speed`
  // and the controls stay locked (DoFading(FadeIn, Speed, 0, false)); the scene shows again from
  // opaque and the controls come back (DoFading(FadeOut, Speed, 0, true)).
  void FadeIn(float Speed) { DoFading(FadingMode::FadeIn, Speed, 0, false); }
  void FadeOut(float Speed) { DoFading(FadingMode::FadeOut, Speed, 0, true); }

  void Awake() override;
  void Start() override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  engine::Routine FadeRun(FadingMode mode, float speed, float wait, bool focusUI);
  engine::Routine DarkAndBack(float t);
  bool warnedNoFader_ = false, warnedSpeed_ = false;
};

}  // namespace game
