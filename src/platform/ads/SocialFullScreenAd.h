#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdLoad.h"
#include "platform/core/Handle.h"

namespace engine {
class SceneObject;
}

namespace engine::ads {

class AdBackend;

// An interstitial or rewarded video of the social ad network, by placement id. It loads one ad
// and shows it once. Its notifications reach game code at the start of the frame after what they
// tell of happened, and only while the ad is not disposed and the object it is registered on
// lives. Dropping the last reference disposes it without a call of its own, except that an ad
// being shown still tells of its impression and click.
class SocialFullScreenAd : public std::enable_shared_from_this<SocialFullScreenAd> {
 public:
  enum class Kind { Interstitial, RewardedVideo };

  std::function<void()> onLoaded;
  std::function<void(const std::string& error)> onFailed;
  std::function<void()> onImpression;
  std::function<void()> onClick;

  SocialFullScreenAd(std::weak_ptr<AdBackend> backend, Kind kind, std::string placementId);
  SocialFullScreenAd(const SocialFullScreenAd&) = delete;
  SocialFullScreenAd& operator=(const SocialFullScreenAd&) = delete;

  // Ties the ad to a scene object: once it is gone, nothing is notified any more.
  void RegisterOn(SceneObject& object);
  void Load();
  bool IsLoaded();
  // Shows the loaded ad: impression, then a click if the player taps it. False (and a warning)
  // when no ad is loaded or the ad is disposed.
  bool Show();
  void Dispose();

 private:
  bool Listening() const;
  void Record(AdBackend& backend, const char* verb) const;
  std::weak_ptr<AdBackend> backend_;
  Kind kind_;
  std::string placementId_;
  Handle<SceneObject> owner_;
  bool registered_ = false;
  AdLoad loaded_;
  bool disposed_ = false;
};

}  // namespace engine::ads
