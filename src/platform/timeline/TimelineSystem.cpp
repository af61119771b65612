/*
 * Advances the enabled players of one engine in list order. A static list of systems lets a player
 * find the one for its engine. Players join and leave the list themselves, even while it is being
 * walked, so a removal during a walk blanks its slot and the list is compacted when the walk ends.
 */
#include "platform/timeline/TimelineSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/timeline/TimelinePlayer.h"

namespace engine::timeline {

namespace {
std::vector<TimelineSystem*>& Systems() {
  static std::vector<TimelineSystem*> systems;
  return systems;
}
}  // namespace

TimelineSystem::TimelineSystem(Engine& engine, TimelineAssets* assets, AnimatorAssets* animators)
    : engine_(engine), assets_(assets), animators_(animators) {
  Systems().push_back(this);
  engine_.AddSystem(this);
  // Players enabled before this system existed found none to join, so they are collected here.
  for (TimelinePlayer* p : engine_.FindObjectsOfType<TimelinePlayer>())
    if (p->isActiveAndEnabled()) Track(*p);
}

TimelineSystem::~TimelineSystem() {
  engine_.RemoveSystem(this);
  auto& systems = Systems();
  systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
}

TimelineSystem* TimelineSystem::Of(const Engine& engine) {
  for (TimelineSystem* s : Systems())
    if (&s->engine_ == &engine) return s;
  return nullptr;
}

// A player already listed keeps its place; one disabled and enabled again moves to the end.
void TimelineSystem::Track(TimelinePlayer& player) {
  Handle<TimelinePlayer> handle(&player);
  if (std::find(players_.begin(), players_.end(), handle) == players_.end()) players_.push_back(handle);
}

void TimelineSystem::Untrack(TimelinePlayer& player) {
  Handle<TimelinePlayer> handle(&player);
  // Erasing at index 1 during a walk would shift the next player into that slot, and the loop
  // would step past it.
  if (walks_ > 0) std::replace(players_.begin(), players_.end(), handle, Handle<TimelinePlayer>());
  else
    players_.erase(std::remove(players_.begin(), players_.end(), handle), players_.end());
}

void TimelineSystem::Animate(Engine& engine) {
  const float deltaTime = engine.time().deltaTime;
  // By index, without a copy: a player enabled by a track during the walk is evaluated later in it.
  ++walks_;
  for (std::size_t i = 0; i < players_.size(); ++i) {
    TimelinePlayer* p = players_[i].Get();
    if (p && p->isActiveAndEnabled()) p->Advance(deltaTime);
  }
  // Only the outermost walk compacts, since an outer one still relies on its index. Handles of
  // destroyed players go as well.
  if (--walks_ == 0)
    players_.erase(
        std::remove_if(players_.begin(), players_.end(), [](const Handle<TimelinePlayer>& h) { return !h.Alive(); }),
        players_.end());
}

}  // namespace engine::timeline
