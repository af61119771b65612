#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// What the promotion page keeps of the other apps: the addresses of their list and those shown.
// The locks guard the lists for the page's download work.
class BundleIdList : public engine::Component {
 public:
  static engine::Handle<BundleIdList> instance;

  std::mutex locker;
  std::mutex moreAppLocker;
  std::vector<std::string> urls;
  std::vector<std::string> onlyOnDisplay;

  void Awake() override;

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
