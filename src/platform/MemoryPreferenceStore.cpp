/*
 * Reports success without storing anything, so Save() clears the dirty flag.
 */
#include "platform/MemoryPreferenceStore.h"

namespace engine {

bool MemoryPreferenceStore::Write(const Values&) { return true; }

}  // namespace engine
