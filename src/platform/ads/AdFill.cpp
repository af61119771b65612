/*
 * Turns a textual setting into a change of the simulated ad answers. Set checks the network name
 * first, then the two settings that are not ad units, and then looks the unit up in a table that
 * maps name pairs to AdFill members. Each check comes before the assignment it guards, so a
 * rejected command leaves the fill untouched.
 */
#include "platform/ads/AdFill.h"

#include <array>

namespace engine::ads {

namespace {

struct UnitEntry {
  std::string_view provider;
  std::string_view unit;
  // A pointer to member, so one table serves any AdFill instance; Set applies it to `this`.
  AdUnitFill AdFill::*member;
};

// Provider names must match those AdProviderFromName knows, or Set rejects them before it gets
// here. A new row also needs the array size raised and the text in Usage extended.
constexpr std::array<UnitEntry, 11> kUnits{{
    {"main", "interstitial", &AdFill::mainInterstitial},
    {"video", "zones", &AdFill::videoZones},
    {"social", "interstitial", &AdFill::socialInterstitial},
    {"social", "rewarded", &AdFill::socialRewarded},
    {"social", "banner", &AdFill::socialBanner},
    {"interstitial", "interstitial", &AdFill::interstitialPreloaded},
    {"interstitial", "incentivised", &AdFill::interstitialIncentivised},
    {"interstitial", "banner", &AdFill::interstitialBanner},
    {"mediation", "interstitial", &AdFill::mediationInterstitial},
    {"mediation", "rewarded", &AdFill::mediationRewarded},
    {"mediation", "banner", &AdFill::mediationBanner},
}};

// Builds the list for Set's last error message: "social" gives "interstitial, rewarded, banner,
// click". The extra settings are not in the table, so they are added by hand.
std::string UnitsOf(std::string_view provider) {
  std::string list;
  for (const UnitEntry& entry : kUnits)
    if (entry.provider == provider) list += (list.empty() ? "" : ", ") + std::string(entry.unit);
  if (provider == "video") list += ", result";
  if (provider == "social") list += ", click";
  return list;
}

// Returns false so that callers can set the error and leave in one statement.
bool Fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

}  // namespace

const char* AdFill::Usage() {
  return "ads PROVIDER UNIT ready|fail [TEXT] | ads video result finished|skipped|failed | ads social click on|off "
         "(units: main interstitial; video zones; social interstitial, rewarded, banner; interstitial interstitial, "
         "incentivised, banner; mediation interstitial, rewarded, banner)";
}

bool AdFill::Set(std::string_view provider, std::string_view setting, std::string_view value, std::string_view text,
                 std::string& error) {
  if (!AdProviderFromName(provider))
    return Fail(error, "unknown ad network '" + std::string(provider) +
                           "' (networks: main, video, social, interstitial, mediation)");
  // True when there is no text; otherwise it fills `error` and yields false.
  auto noText = [&] { return text.empty() || Fail(error, "'" + std::string(value) + "' takes no text after it"); };
  if (provider == "video" && setting == "result") {
    auto result = AdResultFromName(value);
    if (!result) return Fail(error, "expected finished, skipped or failed, not '" + std::string(value) + "'");
    if (!noText()) return false;
    videoResult = *result;
    return true;
  }
  if (provider == "social" && setting == "click") {
    if (value != "on" && value != "off") return Fail(error, "expected on or off, not '" + std::string(value) + "'");
    if (!noText()) return false;
    socialClick = value == "on";
    return true;
  }
  for (const UnitEntry& entry : kUnits) {
    if (entry.provider != provider || entry.unit != setting) continue;
    AdUnitFill& unit = this->*entry.member;
    if (value == "ready") {
      if (!noText()) return false;
      // Leaves the error text alone; it matters only while the unit fails.
      unit.ready = true;
      return true;
    }
    if (value == "fail") {
      unit.ready = false;
      // Empty text puts the default back rather than keeping the text of an earlier "fail".
      unit.error = text.empty() ? "No fill" : std::string(text);
      return true;
    }
    return Fail(error, "expected ready or fail, not '" + std::string(value) + "'");
  }
  // Reached only with a known network whose setting matched neither a special case nor a table
  // row.
  return Fail(error, "the " + std::string(provider) + " network has no setting '" + std::string(setting) +
                         "' (settings: " + UnitsOf(provider) + ")");
}

}  // namespace engine::ads
