/*
 * Creates passengers one at a time on a timed chain and keeps those still in line in Characters,
 * head first. Begin starts the chain; Spawn makes a passenger and starts Wait, which lowers count
 * and calls Spawn again while any remain. The verdict operations go through SendHead, which finds
 * a route by tag and gives it to the head. Head drops handles of destroyed passengers first, so
 * the code that follows it works with live ones.
 */
#include "game/screening/WaypointsManager.h"
#include "game/core/SaturatingInt.h"

#include <algorithm>
#include <string>

#include "game/screening/Tasks.h"
#include "game/screening/WaypointsSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace game {

namespace {
constexpr double kSpawnInterval = 2.0;  // seconds of scaled game time between two creations

// An index outside the list reads as false, so a short list does not stop a creation; HasEntry
// tells a missing flag from a false one.
bool FlagAt(const FlagList& flags, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < flags.size() && flags[static_cast<std::size_t>(index)];
}
bool HasEntry(const FlagList& flags, int index) { return index >= 0 && static_cast<std::size_t>(index) < flags.size(); }
}  // namespace

std::string WaypointsManager::Where() const { return "WaypointsManager on '" + sceneObject().Path() + "'"; }

void WaypointsManager::Begin() {
  if (count > 0) Spawn();
}

void WaypointsManager::Spawn() {
  // Everything is checked before anything changes: a creation that cannot happen creates nothing,
  // and the chain goes on so that the passengers after it still come on time.
  const char* pointName = fazool ? "position2" : "position1";
  engine::SceneObject* spawnPoint = (fazool ? position2 : position1).Get();
  // Drawn before the checks, so a creation that fails still uses up one random number.
  const int draw = engine().random().Range(1, 5);
  engine::SceneObject* passengerTemplate = TemplateOfDraw(draw);
  std::string problem;
  if (!spawnPoint) problem = std::string("no spawn point ") + pointName;
  else if (!passengerTemplate)
    problem = "no passenger template for draw " + std::to_string(draw);
  else if (!passengerTemplate->GetComponent<WaypointsSystem>())
    problem = "passenger template '" + passengerTemplate->name() + "' has no WaypointsSystem on its root";
  if (!problem.empty()) {
    engine::Log::Warning(Where() + ": " + problem + "; passenger " + std::to_string(Number) + " is not created");
    // Number and fazool have not changed, so the next attempt uses the same flag index and spawn
    // point, but Wait still lowers count. With count 3 and a failed first attempt, two more
    // follow, for passengers 0 and 1.
    StartRoutine(Wait());
    return;
  }

  pos = engine::Handle<engine::SceneObject>(spawnPoint);
  fazool = !fazool;

  // The copy is kept out of the scene until Adopt, so its place, queue position and flags are set
  // before it enters.
  std::unique_ptr<engine::SceneObject> copy = engine().CloneDetached(*passengerTemplate);
  copy->SetName(passengerTemplate->name() + "(Clone)");
  copy->transform().localPosition = spawnPoint->transform().position();
  copy->transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  // The check on the template's root above is what allows this pointer to be used without a test.
  auto* walker = copy->GetComponent<WaypointsSystem>();
  walker->position = Number;
  walker->Suspicious = FlagAt(Suspicious, Number);
  walker->drop = FlagAt(Drops, Number);
  if (!HasEntry(Suspicious, Number) || !HasEntry(Drops, Number))
    engine::Log::Warning(Where() + ": the flag lists (Suspicious " + std::to_string(Suspicious.size()) + ", Drops " +
                         std::to_string(Drops.size()) + " entries) have no entry for passenger " +
                         std::to_string(Number) + "; a missing flag is false");
  // Moving the unique_ptr hands over ownership but does not move the object, so walker still
  // points to it below.
  engine().Adopt(std::move(copy));

  Characters.emplace_back(walker);
  Number = SaturatingAdd(Number, 1, "the queue's passenger number");
  StartRoutine(Wait());
}

engine::Routine WaypointsManager::Wait() {
  // The wait is in scaled time, so the chain stands still once the tallies have set the time scale
  // to 0.
  co_await engine::WaitForSeconds(kSpawnInterval);
  // Lowered after the wait, so count includes the current passenger. From 2: create, wait, 1,
  // create, wait, 0, stop.
  count = SaturatingAdd(count, -1, "the queue's passenger count");
  if (count > 0) Spawn();
}

// The numbers do not follow the order in which the fields are declared. Changing the mapping
// changes which passengers a given sequence of draws produces.
engine::SceneObject* WaypointsManager::TemplateOfDraw(int draw) const {
  switch (draw) {
    case 1: return male_Prefab.Get();
    case 2: return female_Prefab.Get();
    case 3: return female_Prefab2.Get();
    case 4: return male_Prefab2.Get();
    default: return nullptr;
  }
}

WaypointsSystem* WaypointsManager::Head() {
  // An empty handle is a passenger destroyed while in line. Removing these first makes the front
  // the first living passenger, or leaves the line empty.
  const auto gone = std::erase_if(Characters, [](const engine::Handle<WaypointsSystem>& h) { return !h; });
  if (gone > 0)
    engine::Log::Warning(Where() + ": " + std::to_string(gone) +
                         " passenger(s) were destroyed while still in the line; the line goes on without them");
  return Characters.empty() ? nullptr : Characters.front().Get();
}

void WaypointsManager::UpdateWalk() {
  // Called for its clean-up, not its result: the loop below uses every handle without a test.
  Head();
  for (const auto& handle : Characters) {
    WaypointsSystem* walker = handle.Get();
    walker->position = SaturatingAdd(walker->position, -1, "a passenger's place in the queue");
    // MoveQueue must not add to or remove from Characters, as that would invalidate the running
    // loop.
    walker->MoveQueue();
  }
}

void WaypointsManager::RemoveCharacter() {
  if (!Head()) return;
  // Head has just made sure that the first entry exists and is alive. With positions 0, 1 and 2 in
  // line, the first leaves and the others become 0 and 1.
  Characters.erase(Characters.begin());
  UpdateWalk();
}

// True means the head has received its route. The callers that take the head out of the line
// depend on this: after false there is no head, or it has nowhere to go and must stay.
bool WaypointsManager::SendHead(std::string_view tag) {
  WaypointsSystem* head = Head();
  if (!head) return false;
  engine::SceneObject* route = engine().FindWithTag(tag);
  if (!route) {
    engine::Log::Warning(Where() + ": no object tagged \"" + std::string(tag) + "\"; the head of the line stays");
    return false;
  }
  head->Waypoints = engine::Handle<engine::SceneObject>(route);
  head->WayPointsUpdate();
  return true;
}

// The result is not needed, since the head stays in line either way and the next verdict reaches
// the same passenger.
void WaypointsManager::Scan() { SendHead("scan"); }

void WaypointsManager::Pass() {
  // Only the handle is erased, not the passenger, who still has a route to walk. Those behind keep
  // their positions until UpdateWalk runs.
  if (SendHead("pass")) Characters.erase(Characters.begin());
}

void WaypointsManager::ScanPass() {
  if (SendHead("sus")) Characters.erase(Characters.begin());
}

void WaypointsManager::Investigate() {
  if (SendHead("fail")) Characters.erase(Characters.begin());
}

// Looks the tallies up anew at each call. Both failures are logged under the caller's name and
// give null, on which the callers do nothing.
Tasks* WaypointsManager::FindTasks(const char* operation) const {
  engine::SceneObject* holder = engine().FindWithTag("task");
  Tasks* tasks = holder ? holder->GetComponent<Tasks>() : nullptr;
  if (!holder) engine::Log::Warning(Where() + ": " + operation + " finds no object tagged \"task\"");
  else if (!tasks)
    engine::Log::Warning(Where() + ": " + operation + ": '" + holder->Path() + "' (tagged \"task\") has no Tasks");
  return tasks;
}

void WaypointsManager::ChanceReducer() {
  if (Tasks* tasks = FindTasks("ChanceReducer")) tasks->TaskReducer();
}

void WaypointsManager::PeopleReducer() {
  if (Tasks* tasks = FindTasks("PeopleReducer")) tasks->PeopleReducer();
}

void WaypointsManager::Register(engine::ComponentRegistry& registry) {
  registry.Add<WaypointsManager>("WaypointsManager")
      .Field("Number", &WaypointsManager::Number)
      .Field("Characters", &WaypointsManager::Characters)
      .Field("Suspicious", &WaypointsManager::Suspicious)
      .Field("Drops", &WaypointsManager::Drops)
      .Field("pos", &WaypointsManager::pos)
      .Field("fazool", &WaypointsManager::fazool)
      .Field("count", &WaypointsManager::count)
      .Field("position1", &WaypointsManager::position1)
      .Field("position2", &WaypointsManager::position2)
      .Field("male_Prefab", &WaypointsManager::male_Prefab)
      .Field("female_Prefab", &WaypointsManager::female_Prefab)
      .Field("male_Prefab2", &WaypointsManager::male_Prefab2)
      .Field("female_Prefab2", &WaypointsManager::female_Prefab2)
      .Operation("Begin", &WaypointsManager::Begin)
      .Operation("Spawn", &WaypointsManager::Spawn)
      .Operation("UpdateWalk", &WaypointsManager::UpdateWalk)
      .Operation("RemoveCharacter", &WaypointsManager::RemoveCharacter)
      .Operation("Scan", &WaypointsManager::Scan)
      .Operation("Pass", &WaypointsManager::Pass)
      .Operation("ScanPass", &WaypointsManager::ScanPass)
      .Operation("Investigate", &WaypointsManager::Investigate)
      .Operation("ChanceReducer", &WaypointsManager::ChanceReducer)
      .Operation("PeopleReducer", &WaypointsManager::PeopleReducer);
}

}  // namespace game
