#pragma once

#include <string>
#include <string_view>

#include "platform/ads/AdTypes.h"

namespace engine::ads {

// What one ad unit of a network answers.
struct AdUnitFill {
  bool ready = true;              // loads succeed and the unit has an ad to show
  std::string error = "No fill";  // the error text of a failed load
};

// What every simulated network answers: tests and the runner's `ads` command set it. A network
// reads it when it is asked (a load, a readiness query, a show), so a change applies to the next
// request and never to an answer already on its way. By default every unit has an ad, every show
// finishes and nobody clicks.
struct AdFill {
  AdUnitFill mainInterstitial;
  AdUnitFill videoZones;  // every zone of the video service
  AdResult videoResult = AdResult::Finished;
  AdUnitFill socialInterstitial;
  AdUnitFill socialRewarded;
  AdUnitFill socialBanner;
  bool socialClick = false;  // every social ad shown reports a click
  AdUnitFill interstitialPreloaded;
  AdUnitFill interstitialIncentivised;
  AdUnitFill interstitialBanner;
  AdUnitFill mediationInterstitial;
  AdUnitFill mediationRewarded;
  AdUnitFill mediationBanner;

  // One setting in the runner's words, e.g. ("social", "interstitial", "fail", "no fill") or
  // ("video", "result", "skipped", ""). `text` is the error text of "fail" ("No fill" when empty)
  // and must be empty otherwise. False with `error` set, and nothing changed, for an unknown
  // provider, setting or value.
  bool Set(std::string_view provider, std::string_view setting, std::string_view value, std::string_view text,
           std::string& error);
  // The settings Set takes, for usage messages.
  static const char* Usage();
};

}  // namespace engine::ads
