#pragma once

namespace engine::ads {
class AdNetworks;
}

namespace game {

// Where the game asks for ads and store pages. Every request picks its network from the stored
// selection keys ("AmazonAds", "Show_Ads", "POP", the banner flags) and walks a fixed chain of
// fallbacks across the networks, ending, when none has an ad, at the game's own promotion ("Big")
// or banner ("Ban"). Nothing waits for an ad, and a rewarded video grants nothing by itself.
// A host component that is missing makes its step do nothing.
class AddsCalling {
 public:
  // An interstitial by the selection keys, then the banner refresh.
  static void Show_Ads();
  static void Show_Rewarded_Ads();
  // The interstitial network's chain (both the same): its incentivised interstitial, else its
  // preloaded one, else the own promotion.
  static void Amazon_Show_Ads();
  static void Amazon_Show_Rewarded_Ads();
  static void Top_Banner();
  static void Pannels_Banner();
  static void Remove_Banner();
  // Every banner off: the mediation and interstitial networks' and the own banner.
  static void hidebanners();
  // A banner from the network the banner flags choose, else the own banner.
  static void ShowExtraBanner();
  // The running app's page on the Amazon app store ("AmazonAds" 1) or on Google Play.
  // Both return false when the page could not be opened (the opener refused or failed), so that a
  // caller on screen can tell the player.
  static bool Show_Rating();
  static bool More_Games();

  // Shared by the ad hosts.
  // The ad networks of the running engine; nullptr when it has none (then nothing has an ad).
  static engine::ads::AdNetworks* Networks();
  static int ReadKey(const char* key);
  static void WriteKey(const char* key, int value);
  // The interstitial network's incentivised interstitial (then the next one loads), else its
  // preloaded one. False when it had neither.
  static bool ShowInterstitialNetworkAd();
  // The second child of "Big" and the first child of that child's first child.
  static void ShowOwnPromotion();
  // The second child of "Ban".
  static void SetOwnBanner(bool visible);
};

}  // namespace game
