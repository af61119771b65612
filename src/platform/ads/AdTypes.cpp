/*
 * Translates the ad enums to the words used in commands and logs, and providers and results back
 * again. Those two share one table for both directions, so the names cannot drift apart; banner
 * positions are only ever written out, so a switch does.
 */
#include "platform/ads/AdTypes.h"

#include <array>
#include <utility>

namespace engine::ads {

namespace {
// The views point at string literals, so a returned name stays valid for the whole run.
constexpr std::array<std::pair<AdProvider, std::string_view>, 5> kProviders{{
    {AdProvider::Main, "main"},
    {AdProvider::Video, "video"},
    {AdProvider::Social, "social"},
    {AdProvider::Interstitial, "interstitial"},
    {AdProvider::Mediation, "mediation"},
}};
constexpr std::array<std::pair<AdResult, std::string_view>, 3> kResults{{
    {AdResult::Finished, "finished"},
    {AdResult::Skipped, "skipped"},
    {AdResult::Failed, "failed"},
}};
}  // namespace

std::string_view AdProviderName(AdProvider provider) {
  for (const auto& [value, name] : kProviders)
    if (value == provider) return name;
  // Only a value outside the table gets here, such as a new enumerator without a row.
  return "?";
}

// The match is exact and case-sensitive: "video" is found, "Video" gives nullopt.
std::optional<AdProvider> AdProviderFromName(std::string_view name) {
  for (const auto& [value, text] : kProviders)
    if (text == name) return value;
  return std::nullopt;
}

std::string_view AdResultName(AdResult result) {
  for (const auto& [value, name] : kResults)
    if (value == result) return name;
  return "?";
}

std::optional<AdResult> AdResultFromName(std::string_view name) {
  for (const auto& [value, text] : kResults)
    if (text == name) return value;
  return std::nullopt;
}

std::string_view BannerPositionName(BannerPosition position) {
  // Without a default case, compilers that check enum switches can warn about a missing position.
  switch (position) {
    case BannerPosition::Top: return "top";
    case BannerPosition::Bottom: return "bottom";
    case BannerPosition::TopLeft: return "top-left";
    case BannerPosition::TopCenter: return "top-center";
    case BannerPosition::TopRight: return "top-right";
    case BannerPosition::BottomLeft: return "bottom-left";
    case BannerPosition::BottomCenter: return "bottom-center";
    case BannerPosition::BottomRight: return "bottom-right";
  }
  return "?";
}

}  // namespace engine::ads
