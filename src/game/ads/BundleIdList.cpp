/*
 * Publishes the component through a static handle set in Awake, where a later instance replaces an
 * earlier one.
 */
#include "game/ads/BundleIdList.h"

#include "platform/core/ComponentRegistry.h"

namespace game {

engine::Handle<BundleIdList> BundleIdList::instance;

void BundleIdList::Awake() { instance = engine::Handle<BundleIdList>(this); }

void BundleIdList::Register(engine::ComponentRegistry& registry) { registry.Add<BundleIdList>("BundleIdList"); }

}  // namespace game
