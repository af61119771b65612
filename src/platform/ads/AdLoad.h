#pragma once

#include <memory>

#include "platform/ads/AdBackend.h"

namespace engine::ads {

// The loads of one ad slot and whether it holds a ready ad. A load is answered at the start of the
// next frame (AdBackend::Later), and only the answer of the newest load counts: a load begun
// meanwhile makes the older answers stale.
class AdLoad {
 public:
  bool ready() const { return ready_; }
  void SetReady(bool ready) { ready_ = ready; }

  // The plain load: the slot is not ready until the answer says whether the fill had an ad.
  // For a slot that lives as long as the hub (a network's own).
  void Load(AdBackend& backend, bool fillReady) {
    ready_ = false;
    Begin(backend, [this, fillReady] { ready_ = fillReady; });
  }
  // As Load, for a slot inside `owner`, an ad object that game code holds: the answer is dropped
  // once the owner is gone.
  template <class Owner>
  void Load(AdBackend& backend, bool fillReady, std::weak_ptr<Owner> owner) {
    ready_ = false;
    Begin(backend, std::move(owner), [fillReady](Owner&, AdLoad& load) { load.ready_ = fillReady; });
  }

  // Makes the answers of the loads begun so far stale.
  void Cancel() { ++newest_; }

  // Starts a load whose answer runs `answer()` unless a newer load has begun. For a slot that
  // lives as long as the hub.
  template <class Answer>
  void Begin(AdBackend& backend, Answer answer) {
    const int load = ++newest_;
    backend.Later([this, load, answer] {
      if (load == newest_) answer();
    });
  }
  // Starts a load whose answer runs `answer(owner, slot)` while `owner` (which holds this slot)
  // lives and no newer load has begun.
  template <class Owner, class Answer>
  void Begin(AdBackend& backend, std::weak_ptr<Owner> owner, Answer answer) {
    const int load = ++newest_;
    backend.Later([this, owner = std::move(owner), load, answer] {
      auto held = owner.lock();
      if (held && load == newest_) answer(*held, *this);
    });
  }

 private:
  int newest_ = 0;  // the count of loads begun; the newest one's number
  bool ready_ = false;
};

}  // namespace engine::ads
