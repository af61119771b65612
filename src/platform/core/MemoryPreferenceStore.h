#pragma once

#include "platform/core/PreferenceStore.h"

namespace engine {

// A preference store with no storage behind it: the working copy is all there is, and Save()
// always succeeds. For tests and for runs that must not touch the player's files.
class MemoryPreferenceStore final : public PreferenceStore {
 protected:
  bool Write(const Values& values) override;
};

}  // namespace engine
