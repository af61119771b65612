/*
 * Ties the simulated networks to one engine through a shared backend. The constructor lists the
 * hub for lookup and joins the engine's frame, BeginFrame drains the backend's queue of answers,
 * and the destructor undoes both registrations.
 */
#include "platform/ads/AdNetworks.h"

#include <algorithm>
#include <utility>

#include "platform/ads/AdBackend.h"
#include "platform/core/Engine.h"

namespace engine::ads {

namespace {
// Attached hubs, newest last; the engine runs on one thread.
std::vector<std::pair<const Engine*, AdNetworks*>>& Attached() {
  static std::vector<std::pair<const Engine*, AdNetworks*>> attached;
  return attached;
}
}  // namespace

// Members are built in declaration order, so backend_ must stay declared before the networks that
// take a reference to it.
AdNetworks::AdNetworks(Engine& engine)
    : engine_(engine),
      backend_(std::make_shared<AdBackend>()),
      main_(*backend_),
      video_(*backend_),
      social_(*backend_),
      interstitial_(*backend_),
      mediation_(*backend_) {
  Attached().emplace_back(&engine_, this);
  engine_.AddSystem(this);
}

AdNetworks::~AdNetworks() {
  engine_.RemoveSystem(this);
  // Matches on the hub rather than the engine, so another hub of the same engine stays listed.
  std::erase_if(Attached(), [this](const auto& entry) { return entry.second == this; });
}

AdNetworks* AdNetworks::For(const Engine& engine) {
  const auto& attached = Attached();
  // Searching from the back finds the newest first: with hubs A and then B on one engine, B is
  // returned, and A again once B is gone.
  for (auto it = attached.rbegin(); it != attached.rend(); ++it)
    if (it->first == &engine) return it->second;
  return nullptr;
}

AdFill& AdNetworks::fill() { return backend_->fill; }
void AdNetworks::SetPresenter(IAdPresenter* presenter) { backend_->SetPresenter(presenter); }
const std::vector<std::string>& AdNetworks::calls() const { return backend_->calls(); }
void AdNetworks::ClearCalls() { backend_->ClearCalls(); }

void AdNetworks::BeginFrame(Engine&) { backend_->Deliver(); }

}  // namespace engine::ads
