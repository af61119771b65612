#pragma once

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Handle.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// The verdict buttons: SetNumber picks a verdict (1 pass, 2 scan, 3 suspicious pass,
// 4 investigate) and Pressed confirms it with a click and runs the matching list. The click is a
// one-shot of `clip` on the audio source of this object.
class ButtonController : public engine::Component {
 public:
  std::string clip;                           // click sound of the confirm action: a sound clip path
  engine::Handle<engine::AudioSource> audio;  // the audio source on this object; found before the first frame
  int number = 0;          // picked and not yet confirmed: 0 none, 1 pass, 2 scan, 3 suspicious pass, 4 investigate
  engine::EventList pass;  // verdict 1
  engine::EventList scan;  // verdict 2
  engine::EventList investigate;  // verdict 4
  engine::EventList suspass;      // verdict 3

  void Start() override;

  void SetNumber(int value);
  // Click, the list of the picked verdict (none for any other number), then nothing picked.
  void Pressed();
  // The verdict lists directly: no click, `number` unchanged.
  void Pass();
  void Scan();
  void SusPass();
  void Investigate();

  static void Register(engine::ComponentRegistry& registry);

 private:
  void Click();
};

}  // namespace game
