#include "platform/ik/IkSystem.h"

#include <algorithm>

#include "platform/Engine.h"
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
  // After the last solver of the same stage or an earlier one.
  auto at = std::find_if(solvers_.begin(), solvers_.end(), [&](const Handle<IkSolver>& h) {
    IkSolver* s = h.Get();
    return s && s->stage() > solver.stage();
  });
  if (walks_ > 0) {
    solvers_.push_back(handle);  // solved from the next frame on; sorted again then
  } else {
    solvers_.insert(at, handle);
  }
}

void IkSystem::Untrack(IkSolver& solver) {
  Handle<IkSolver> handle(&solver);
  if (walks_ > 0) std::replace(solvers_.begin(), solvers_.end(), handle, Handle<IkSolver>());
  else solvers_.erase(std::remove(solvers_.begin(), solvers_.end(), handle), solvers_.end());
}

std::size_t IkSystem::trackedCount() const {
  return static_cast<std::size_t>(
      std::count_if(solvers_.begin(), solvers_.end(), [](const Handle<IkSolver>& h) { return h.Alive(); }));
}

void IkSystem::Compact() {
  solvers_.erase(std::remove_if(solvers_.begin(), solvers_.end(), [](const Handle<IkSolver>& h) { return !h.Alive(); }),
                 solvers_.end());
  std::stable_sort(solvers_.begin(), solvers_.end(),
                   [](const Handle<IkSolver>& a, const Handle<IkSolver>& b) { return a->stage() < b->stage(); });
}

void IkSystem::BeginFrame(Engine&) {
  ++walks_;
  for (std::size_t i = solvers_.size(); i-- > 0;)
    if (IkSolver* s = solvers_[i].Get()) s->RestorePose();
  --walks_;
}

void IkSystem::LateFrame(Engine&) {
  ++walks_;
  const std::size_t count = solvers_.size();  // solvers tracked during the walk wait for the next frame
  for (std::size_t i = 0; i < count; ++i) {
    IkSolver* s = solvers_[i].Get();
    if (s && s->isActiveAndEnabled()) s->Solve();
  }
  if (--walks_ == 0 && (count != solvers_.size() || !std::is_sorted(solvers_.begin(), solvers_.end(), [](const Handle<IkSolver>& a, const Handle<IkSolver>& b) {
        IkSolver* x = a.Get();
        IkSolver* y = b.Get();
        return x && y && x->stage() < y->stage();
      }) || trackedCount() != solvers_.size()))
    Compact();
}

}  // namespace engine
