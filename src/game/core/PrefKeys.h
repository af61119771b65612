#pragma once

namespace game::keys {

// Every preference key the game reads or writes. Stored games depend on these exact spellings.
inline constexpr const char* kActivity = "Activity";                      // int: activity the gameplay scene starts
inline constexpr const char* kCash = "Cash";                              // int: the player's total cash
inline constexpr const char* kLevelStatus = "LevelStatus";                // int, + decimal index: 1 unlocked
inline constexpr const char* kLevelDone = "LevelDone";                    // int, + decimal index: 1 once completed
inline constexpr const char* kCurrentActiveLevel = "CurrentActiveLevel";  // int: level chosen last
inline constexpr const char* kUnlockedLevels = "UnlockedLevels";          // int: only logged
inline constexpr const char* kRateUs = "RateUs";                          // int: 1 once the rating page opened
inline constexpr const char* kFirstTime = "FirstTime";                    // int: 1 once default volumes applied
inline constexpr const char* kMainAudio = "MainAudio";                    // float 0..1: music volume
inline constexpr const char* kSFXAudio = "SFXAudio";                      // float 0..1: effects volume
inline constexpr const char* kMainToogle = "MainToogle";                  // int: 1 music muted
inline constexpr const char* kSFXToogle = "SFXToogle";                    // int: 1 effects muted
inline constexpr const char* kCurrentPlayer = "CurrentPlayer";            // int: index of the player model
inline constexpr const char* kBanner = "banner";                          // int: top banner format 1, 2 or 0
inline constexpr const char* kInterstitialBanner =
    "InterstitialBanner";                                           // int: 1 banners from the interstitial network
inline constexpr const char* kMediationBanner = "MediationBanner";  // int: 1 banners from the mediation network
inline constexpr const char* kAmazonAds = "AmazonAds";              // int: 1 Amazon store ads and links
inline constexpr const char* kShowAds = "Show_Ads";                 // int: 0 video service, 1 main network
inline constexpr const char* kPOP = "POP";                          // int: 1 panel banners and fallbacks on
inline constexpr const char* kPAK = "PAK";                          // int: 1 a banner is showing

}  // namespace game::keys
