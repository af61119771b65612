#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {
struct ContentError;
}

namespace game {

// The ad accounts and store addresses of the build. They are content, not code: Load fills them
// from content/settings/ads.json when the content opens, before the first scene.
class AddIds {
 public:
  static std::string MainInterstitialId;  // main network interstitial unit: "PUBLISHER/UNIT"
  static std::string VideoGameId;         // video service game id: 7 digits
  static std::string SocialBannerId;      // social network placements: "APP_PLACEMENT"
  static std::string SocialInterstitialId;
  static std::string SocialRewardedId;
  static std::string Appkey;              // mediation network app key: 8 hex digits
  static std::string MoreGamesURL;        // what More_Games opens
  static std::string InterstitialSdkKey;  // interstitial network SDK key: 86 characters
  // App-details page addresses; "{package}" stands for the package identifier.
  static std::string GooglePlayDetailsURL;
  static std::string AmazonDetailsURL;

  // The file's settings, all strings, each by its name above. A setting the file leaves out is
  // empty; an unknown name or a value that is not a string is an error naming the file and key.
  // Without an "ads" object every setting is empty.
  static bool Load(const nlohmann::json& settings, engine::ContentError& error);
};

}  // namespace game
