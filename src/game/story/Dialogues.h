#pragma once

#include <tuple>
#include <vector>

#include "game/story/Dialogue.h"
#include "platform/camera/CameraBlend.h"
#include "platform/camera/VirtualCameraBase.h"
#include "platform/core/EventList.h"
#include "platform/core/Handle.h"
#include "platform/core/RecordFields.h"

namespace game {

// One conversation, held by a DialogueTrigger: its lines, the close-up camera that frames the
// speakers while it runs, the blends to that camera and back, and the list run when it closes.
struct Dialogues {
  // Advancing past the last line closes the conversation; false keeps the box open after it until
  // something calls DialogueManager.EndDialogue.
  bool AtEndDefaultState = true;
  std::vector<Dialogue> dialogue;
  engine::EventList DialogueEndEvent;
  engine::Handle<engine::camera::VirtualCameraBase> Focus;  // required
  float FiledOfview = 22;  // degrees, 1..180, given to Focus while the conversation runs
  engine::camera::CameraBlendDefinition BlendModeStart{engine::camera::CameraBlendStyle::EaseInOut, 2.0f, {}};
  engine::camera::CameraBlendDefinition BlendModeEnd{engine::camera::CameraBlendStyle::EaseInOut, 2.0f, {}};
};

}  // namespace game

namespace engine {
template <>
struct RecordLayout<game::Dialogues> {
  static constexpr auto members = std::tuple{RecordMember{"AtEndDefaultState", &game::Dialogues::AtEndDefaultState},
                                             RecordMember{"dialogue", &game::Dialogues::dialogue},
                                             RecordMember{"DialogueEndEvent", &game::Dialogues::DialogueEndEvent},
                                             RecordMember{"Focus", &game::Dialogues::Focus},
                                             RecordMember{"FiledOfview", &game::Dialogues::FiledOfview},
                                             RecordMember{"BlendModeStart", &game::Dialogues::BlendModeStart},
                                             RecordMember{"BlendModeEnd", &game::Dialogues::BlendModeEnd}};
};
}  // namespace engine
