/*
 * Fills the static ad settings from the "ads" object of the content settings. Load checks every
 * key and value against the kSettings table, collecting the strings in a local array, and copies
 * them to the static members only at the end. The first wrong entry stops it with an error that
 * names the file and the key.
 */
#include "game/ads/AddIds.h"

#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/content/ContentError.h"
#include "platform/content/JsonPointer.h"

namespace game {

std::string AddIds::MainInterstitialId;
std::string AddIds::VideoGameId;
std::string AddIds::SocialBannerId;
std::string AddIds::SocialInterstitialId;
std::string AddIds::SocialRewardedId;
std::string AddIds::Appkey;
std::string AddIds::MoreGamesURL;
std::string AddIds::InterstitialSdkKey;
std::string AddIds::GooglePlayDetailsURL;
std::string AddIds::AmazonDetailsURL;

namespace {
constexpr const char* kFile = "settings/ads.json";

// An entry's index here is also its index in Load's `values`. The array size must equal the number
// of entries: with a larger size the spare entries would hold null pointers, which Load would
// follow.
const std::array<std::pair<const char*, std::string*>, 10> kSettings{{
    {"MainInterstitialId", &AddIds::MainInterstitialId},
    {"VideoGameId", &AddIds::VideoGameId},
    {"SocialBannerId", &AddIds::SocialBannerId},
    {"SocialInterstitialId", &AddIds::SocialInterstitialId},
    {"SocialRewardedId", &AddIds::SocialRewardedId},
    {"Appkey", &AddIds::Appkey},
    {"MoreGamesURL", &AddIds::MoreGamesURL},
    {"InterstitialSdkKey", &AddIds::InterstitialSdkKey},
    {"GooglePlayDetailsURL", &AddIds::GooglePlayDetailsURL},
    {"AmazonDetailsURL", &AddIds::AmazonDetailsURL},
}};
}  // namespace

bool AddIds::Load(const nlohmann::json& settings, engine::ContentError& error) {
  // Settings that are no object, or have no "ads" key, read as an empty object, so Load succeeds
  // and leaves every setting empty.
  static const nlohmann::json none = nlohmann::json::object();
  auto found = settings.is_object() ? settings.find("ads") : settings.end();
  const nlohmann::json& ads = settings.is_object() && found != settings.end() ? *found : none;
  if (!ads.is_object()) {
    error = {kFile, "", "expected an object of ad settings"};
    return false;
  }
  std::array<std::string, kSettings.size()> values;
  for (auto it = ads.begin(); it != ads.end(); ++it) {
    std::size_t i = 0;
    while (i < kSettings.size() && it.key() != kSettings[i].first) ++i;
    // Reaching the end of the table means no name matched, so a misspelt key is an error, and the
    // message lists the valid names.
    if (i == kSettings.size()) {
      std::string names;
      for (const auto& [name, target] : kSettings) names += (names.empty() ? "" : ", ") + std::string(name);
      error = {kFile, engine::JsonPointerJoin("", it.key()),
               "unknown ad setting '" + it.key() + "' (settings: " + names + ")"};
      return false;
    }
    if (!it->is_string()) {
      error = {kFile, engine::JsonPointerJoin("", it.key()), "expected a string"};
      return false;
    }
    // Stored by table index, so the order of keys in the file doesn't matter.
    values[i] = it->get<std::string>();
  }
  // Nothing changes unless the whole file reads.
  for (std::size_t i = 0; i < kSettings.size(); ++i) *kSettings[i].second = std::move(values[i]);
  // A key absent from the file had an empty string in `values`, so a second Load also clears
  // settings the new file no longer gives.
  return true;
}

}  // namespace game
