#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdLoad.h"
#include "platform/ads/AdTypes.h"
#include "platform/core/Handle.h"

namespace engine {
class SceneObject;
}

namespace engine::ads {

class AdBackend;

// A banner view of the social ad network, by placement id. Notifications reach game code at the
// start of the frame after what they tell of happened, and only while the view is not disposed and
// the object it is registered on lives. Dropping the last reference takes the banner off the
// screen without a call of its own.
class SocialBannerView : public std::enable_shared_from_this<SocialBannerView> {
 public:
  static constexpr int kStandardHeight = 50;  // points

  std::function<void()> onLoaded;
  std::function<void(const std::string& error)> onFailed;
  std::function<void()> onImpression;
  std::function<void()> onClick;

  SocialBannerView(std::weak_ptr<AdBackend> backend, std::string placementId, int height);
  ~SocialBannerView();
  SocialBannerView(const SocialBannerView&) = delete;
  SocialBannerView& operator=(const SocialBannerView&) = delete;

  void RegisterOn(SceneObject& object);
  void Load();
  // Shows the loaded banner at `position` (moving it if it shows already): impression, then a
  // click each time the player taps it. False (and a warning) before it loaded or once disposed.
  bool Show(BannerPosition position);
  // Takes the banner off the screen for good.
  void Dispose();

 private:
  bool Listening() const;
  void Hide(AdBackend& backend);
  std::weak_ptr<AdBackend> backend_;
  std::string placementId_;
  int height_;
  Handle<SceneObject> owner_;
  bool registered_ = false;
  AdLoad loaded_;
  bool disposed_ = false;
  int bannerId_ = 0;  // the presenter's banner while one shows
};

}  // namespace engine::ads
