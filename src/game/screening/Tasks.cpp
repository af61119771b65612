/*
 * Counts down passengers and tries, keeps two labels in step with them, and ends the screening
 * through one of two event lists. Start passes the flags and the count to the queue; after that
 * the two reducers do the counting. Either ending stops game time only after its event list has
 * been invoked.
 */
#include "game/screening/Tasks.h"
#include "game/core/SaturatingInt.h"

#include <string>

#include "game/screening/WaypointsManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace game {

void Tasks::Start() {
  current_people = count;
  Show(people_text, current_people);
  Show(tries_text, tries);
  std::string missing;
  if (!people_text) missing = "people_text";
  if (!tries_text) missing += missing.empty() ? "tries_text" : " or tries_text";
  if (!missing.empty())
    engine::Log::Warning("Tasks on '" + sceneObject().Path() + "': no " + missing +
                         " label; the tallies are counted but not all shown");
  WaypointsManager* queue = w_Manager.Get();
  if (!queue) {
    engine::Log::Warning("Tasks on '" + sceneObject().Path() + "': no w_Manager; the queue gets no flags and no count");
    return;
  }
  // The queue holds these very lists, not copies: a later change to a flag reaches it too.
  queue->Drops.Share(Drops);
  queue->Suspicious.Share(Suspicious);
  // Unlike the lists, this is a copy: the queue counts its own down while creating passengers, and
  // this one stays the screening's total.
  queue->count = count;
}

void Tasks::TaskReducer() {
  tries = SaturatingAdd(tries, -1, "the tries left");
  Show(tries_text, tries);
  if (tries <= 0) {
    failed.Invoke();
    StopGameTime();
  }
}

void Tasks::PeopleReducer() {
  current_people = SaturatingAdd(current_people, -1, "the passengers left");
  Show(people_text, current_people);
  // With no tries left the last passenger must not run Finished as well. Order therefore matters
  // on the last passenger with one try left: TaskReducer first gives failed alone, PeopleReducer
  // first gives Finished and then failed.
  if (tries > 0) TaskCompleted();
}

void Tasks::TaskCompleted() {
  // Only exactly 0 finishes, so a tally that has gone below 0 does not run Finished again.
  if (current_people != 0) return;
  Finished.Invoke();
  StopGameTime();
}

void Tasks::Show(const engine::Handle<engine::ui::Text>& label, int value) {
  if (engine::ui::Text* text = label.Get()) text->text = std::to_string(value);
}

void Tasks::StopGameTime() { engine().time().timeScale = 0; }

void Tasks::Register(engine::ComponentRegistry& registry) {
  registry.Add<Tasks>("Tasks")
      .Field("w_Manager", &Tasks::w_Manager)
      .Field("people_text", &Tasks::people_text)
      .Field("tries_text", &Tasks::tries_text)
      .Field("Finished", &Tasks::Finished)
      .Field("failed", &Tasks::failed)
      .Field("Suspicious", &Tasks::Suspicious)
      .Field("Drops", &Tasks::Drops)
      .Field("current_people", &Tasks::current_people)
      .Field("count", &Tasks::count)
      .Field("tries", &Tasks::tries)
      .Operation("TaskReducer", &Tasks::TaskReducer)
      .Operation("PeopleReducer", &Tasks::PeopleReducer)
      .Operation("TaskCompleted", &Tasks::TaskCompleted);
}

}  // namespace game
