#pragma once

#include <string>
#include <tuple>

#include "game/actors/ActionTrigger.h"
#include "platform/core/EventList.h"
#include "platform/core/Handle.h"
#include "platform/core/RecordFields.h"

namespace game {

// One line of a conversation, held inside a Dialogues record. Its text is typed into the dialogue
// box letter by letter; when it is shown, its character action starts and TriggerEvents runs.
struct Dialogue {
  std::string sentences;                  // the line's text (one line, despite the name), with rich-text tags
  engine::Handle<ActionTrigger> Actions;  // may be empty
  engine::EventList TriggerEvents;
};

}  // namespace game

namespace engine {
template <>
struct RecordLayout<game::Dialogue> {
  static constexpr auto members = std::tuple{RecordMember{"sentences", &game::Dialogue::sentences},
                                             RecordMember{"Actions", &game::Dialogue::Actions},
                                             RecordMember{"TriggerEvents", &game::Dialogue::TriggerEvents}};
};
}  // namespace engine
