/*
 * Reports every write as successful, so Save() clears the dirty flag.
 */
#include "platform/core/MemoryPreferenceStore.h"

namespace engine {

bool MemoryPreferenceStore::Write(const Values&) { return true; }

}  // namespace engine
