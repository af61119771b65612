/*
 * Builds the one-line descriptions of full-screen ads and banners; LoggingAdPresenter puts them in
 * its log lines.
 */
#include "platform/ads/IAdPresenter.h"

namespace engine::ads {

std::string Describe(const AdShow& show) {
  std::string text = show.format + " from the " + std::string(AdProviderName(show.provider)) + " network";
  // A network without placements leaves this empty, and the text then ends without a bare "()".
  if (!show.placement.empty()) text += " (" + show.placement + ")";
  return text;
}

std::string Describe(const AdBanner& banner) {
  std::string text = "banner from the " + std::string(AdProviderName(banner.provider)) + " network at " +
                     std::string(BannerPositionName(banner.position));
  if (!banner.placement.empty()) text += " (" + banner.placement + ")";
  return text;
}

}  // namespace engine::ads
