#pragma once

#include <optional>
#include <string_view>

namespace engine::ads {

// The five kinds of ad network the engine simulates. The names are what scripts and the call
// record use: "main", "video", "social", "interstitial", "mediation".
enum class AdProvider { Main, Video, Social, Interstitial, Mediation };

// How a full-screen ad ended.
enum class AdResult { Finished, Skipped, Failed };

// Where a banner strip sits on the screen.
enum class BannerPosition { Top, Bottom, TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight };

std::string_view AdProviderName(AdProvider provider);
std::optional<AdProvider> AdProviderFromName(std::string_view name);
// "finished", "skipped", "failed".
std::string_view AdResultName(AdResult result);
std::optional<AdResult> AdResultFromName(std::string_view name);
// "top", "bottom", "top-left", "top-center", ...
std::string_view BannerPositionName(BannerPosition position);

}  // namespace engine::ads
