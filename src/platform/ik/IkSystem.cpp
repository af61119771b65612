#include "platform/ik/IkSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ik/IkSolver.h"

namespace engine {

namespace {
std::vector<IkSystem*>& Systems() {
  static std::vector<IkSystem*> systems;
  return systems;
}
}  // namespace

IkSystem::IkSystem(Engine& engine) : engine_(engine) {
  Systems().push_back(this);
  engine_.AddSystem(this);
  for (IkSolver* s : engine_.FindObjectsOfType<IkSolver>())
    if (s->isActiveAndEnabled()) Track(*s);
}

IkSystem::~IkSystem() {
  engine_.RemoveSystem(this);
  auto& systems = Systems();
  systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
}

IkSystem* IkSystem::Of(const Engine& engine) {
  for (IkSystem* s : Systems())
    if (&s->engine_ == &engine) return s;
  return nullptr;
}

void IkSystem::Track(IkSolver& solver) {
  Handle<IkSolver> handle(&solver);
  if (std::find(solvers_.begin(), solvers_.end(), handle) != solvers_.end()) return;
  // During a walk it goes at the end and is put in its place when the walk is over.
  solvers_.push_back(handle);
  dirty_ = true;
  if (walks_ == 0) Compact();
}

void IkSystem::Untrack(IkSolver& solver) {
  Handle<IkSolver> handle(&solver);
  std::replace(solvers_.begin(), solvers_.end(), handle, Handle<IkSolver>());
  dirty_ = true;
  if (walks_ == 0) Compact();
}

std::size_t IkSystem::trackedCount() const {
  return static_cast<std::size_t>(
      std::count_if(solvers_.begin(), solvers_.end(), [](const Handle<IkSolver>& h) { return h.Alive(); }));
}

void IkSystem::Compact() {
  dirty_ = false;
  solvers_.erase(std::remove_if(solvers_.begin(), solvers_.end(), [](const Handle<IkSolver>& h) { return !h.Alive(); }),
                 solvers_.end());
  // A stable insertion sort in place: std::stable_sort may take a buffer from the heap, and the list
  // is nearly sorted (only solvers enabled during a walk are out of place).
  for (std::size_t i = 1; i < solvers_.size(); ++i)
    for (std::size_t j = i; j > 0 && solvers_[j]->stage() < solvers_[j - 1]->stage(); --j)
      std::swap(solvers_[j], solvers_[j - 1]);
}

void IkSystem::BeginFrame(Engine&) {
  ++walks_;
  for (std::size_t i = solvers_.size(); i-- > 0;)
    if (IkSolver* s = solvers_[i].Get()) s->RestorePose();
  if (--walks_ == 0 && dirty_) Compact();
}

void IkSystem::LateFrame(Engine&) {
  ++walks_;
  const std::size_t count = solvers_.size();  // solvers tracked during the walk wait for the next frame
  for (std::size_t i = 0; i < count; ++i) {
    IkSolver* s = solvers_[i].Get();
    if (s && s->isActiveAndEnabled()) s->Solve();
  }
  if (--walks_ == 0 && dirty_) Compact();
}

}  // namespace engine
