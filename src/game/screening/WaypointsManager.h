#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/screening/FlagList.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace engine {
class ComponentRegistry;
class SceneObject;
}  // namespace engine

namespace game {

class Tasks;
class WaypointsSystem;

// The line of passengers of one screening: creates `count` passengers 2 s apart from four
// templates, alternately at two spawn points, gives each its queue position and the flags of its
// creation index, and sends the head of the line down the verdict routes (tags "scan", "pass",
// "sus", "fail"). The tallies are reached through the object tagged "task".
class WaypointsManager : public engine::Component {
 public:
  int Number = 0;  // passengers created so far: the next one's flag index and queue position
  std::vector<engine::Handle<WaypointsSystem>> Characters;  // passengers still in the line, head first
  FlagList Suspicious;                      // per creation index; the tallies' own list once Tasks has handed it over
  FlagList Drops;                           // per creation index; the tallies' own list once Tasks has handed it over
  engine::Handle<engine::SceneObject> pos;  // spawn point of the latest creation
  bool fazool = false;                      // next spawn point: false position1, true position2
  int count = 0;                            // passengers still to create, the one being created included
  engine::Handle<engine::SceneObject> position1;
  engine::Handle<engine::SceneObject> position2;
  engine::Handle<engine::SceneObject> male_Prefab;     // template of draw 1
  engine::Handle<engine::SceneObject> female_Prefab;   // template of draw 2
  engine::Handle<engine::SceneObject> male_Prefab2;    // template of draw 4
  engine::Handle<engine::SceneObject> female_Prefab2;  // template of draw 3

  // Starts the creation chain when `count` is above 0.
  void Begin();
  // Creates one passenger and starts the 2 s wait before the next.
  void Spawn();
  // Every passenger in the line moves one place up.
  void UpdateWalk();
  // The head leaves the line, then the line moves up.
  void RemoveCharacter();
  // Verdict routes for the head: Scan keeps it at the head; the others take it out of the line
  // without moving the line up.
  void Scan();
  void Pass();
  void ScanPass();
  void Investigate();
  // One try less / one passenger less on the tallies.
  void ChanceReducer();
  void PeopleReducer();

  static void Register(engine::ComponentRegistry& registry);

 private:
  engine::Routine Wait();
  engine::SceneObject* TemplateOfDraw(int draw) const;
  // The head, after dropping passengers that were destroyed while still in the line.
  WaypointsSystem* Head();
  // Gives the head the route under the object tagged `tag`; false, with a log line, without one.
  bool SendHead(std::string_view tag);
  Tasks* FindTasks(const char* operation) const;
  std::string Where() const;
};

}  // namespace game
