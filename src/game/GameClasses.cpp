/*
 * Hands the game's component classes to the engine's registry and reads the game's settings.
 * RegisterGameClasses is the entry point for the classes and calls the two local helpers partway
 * through, so the whole list runs in one fixed order on one registry. That order matters where a
 * class is the base of others or is held in their fields: it has to go in first. ReadGameSettings
 * stands apart and touches no registry. AddIds is the one game class included here that is not
 * registered, because it is reached through the settings instead.
 */
#include "game/GameClasses.h"

#include "game/actors/AIActionTrigger.h"
#include "game/actors/ActionTrigger.h"
#include "game/actors/CameraManager.h"
#include "game/actors/ControllerInputManager.h"
#include "game/actors/Fan.h"
#include "game/actors/GroundMechanics.h"
#include "game/actors/HumanoidAIBehaviour.h"
#include "game/actors/HumanoidBehavior.h"
#include "game/actors/LookAtIKHandler.h"
#include "game/actors/PlayAnimation.h"
#include "game/actors/PositionRotationSet.h"
#include "game/actors/RunCollisionDetetction.h"
#include "game/actors/RunManager.h"
#include "game/actors/StateIK.h"
#include "game/ads/AdViewTest.h"
#include "game/ads/AddIds.h"
#include "game/ads/Adds.h"
#include "game/ads/BundleIdList.h"
#include "game/ads/GoAwayAtEscapeKey.h"
#include "game/ads/IconBackGroundStopper.h"
#include "game/ads/InterstitialAdTest.h"
#include "game/ads/MainAdHost.h"
#include "game/ads/ShowGameAds.h"
#include "game/ads/ShowIndieAds.h"
#include "game/ads/VideoAdHost.h"
#include "game/audio/ApplyAudioSetting.h"
#include "game/audio/Audio.h"
#include "game/audio/AudioController.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioSetting.h"
#include "game/audio/AudioToggle.h"
#include "game/audio/BGM.h"
#include "game/core/Activity.h"
#include "game/core/ActivityManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/Manager.h"
#include "game/core/SaveManager.h"
#include "game/core/TaskManager.h"
#include "game/core/TimeScale.h"
#include "game/screening/ButtonController.h"
#include "game/screening/FinalChecker.h"
#include "game/screening/Scanning.h"
#include "game/screening/ShiftClock.h"
#include "game/screening/ShiftReport.h"
#include "game/screening/Tasks.h"
#include "game/screening/VerdictButtons.h"
#include "game/screening/VerdictFeedback.h"
#include "game/screening/WaypointsManager.h"
#include "game/screening/WaypointsPolice.h"
#include "game/screening/WaypointsSystem.h"
#include "game/screening/XrayView.h"
#include "game/story/ButtonEventsAssign.h"
#include "game/story/ButtonInvoker.h"
#include "game/story/CameraFocus.h"
#include "game/story/ConditionalTriggerEvents.h"
#include "game/story/DelayTriggerEvent.h"
#include "game/story/DialogueManager.h"
#include "game/story/DialogueTrigger.h"
#include "game/story/EventTriggers.h"
#include "game/story/EventTriggersDelay.h"
#include "game/story/Fading.h"
#include "game/story/FillerButtonEvents.h"
#include "game/story/LookAtTrigger.h"
#include "game/story/MakeChildEvent.h"
#include "game/story/OffObj.h"
#include "game/story/OffPublicObj.h"
#include "game/story/OverrideButtonEvents.h"
#include "game/story/PublicEvents.h"
#include "game/story/TapButtonEvent.h"
#include "game/story/TimelineController.h"
#include "game/story/TimelineEvents.h"
#include "game/story/TimelineHandler.h"
#include "game/story/TimelineManager.h"
#include "game/story/TriggerEvents.h"
#include "game/story/TriggerPlayerEvents.h"
#include "game/story/_UIPresser.h"
#include "game/ui/Confetti.h"
#include "game/ui/HudManager.h"
#include "game/ui/LevelLockUnlock.h"
#include "game/ui/LevelSelection.h"
#include "game/ui/LinkNotice.h"
#include "game/ui/MainMenu.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/RatingPrompt.h"
#include "game/ui/Splash.h"
#include "game/ui/UIManager.h"
#include "game/ui/internetChecker.h"
#include "game/ui/load.h"
#include "game/ui/timer.h"
#include "game/vehicles/BikeManager.h"
#include "game/vehicles/CarCharacters.h"
#include "game/vehicles/CarManager.h"
#include "game/vehicles/CityActivator.h"
#include "game/vehicles/Vehicles.h"
#include "platform/core/ComponentRegistry.h"

namespace game {

namespace {
// The ad bootstrap, the network hosts, the promotion pieces and the developer panels.
void RegisterAdClasses(engine::ComponentRegistry& registry) {
  // These go in after the core, menu, story and audio classes and before the camera, character and
  // vehicle ones. A class added here can therefore build on Manager or Audio, but not on Vehicles.
  Adds::Register(registry);
  MainAdHost::Register(registry);
  InterstitialAdTest::Register(registry);
  AdViewTest::Register(registry);
  VideoAdHost::Register(registry);
  GoAwayAtEscapeKey::Register(registry);
  IconBackGroundStopper::Register(registry);
  BundleIdList::Register(registry);
  ShowIndieAds::Register(registry);
  ShowGameAds::Register(registry);
}

// Non-player characters' actions, their hand poses and look-at, the chase.
void RegisterCharacterClasses(engine::ComponentRegistry& registry) {
  // Runs after the ad classes and the player's on-foot classes, and before Vehicles. A character
  // class that came to need a vehicle class would have to be registered further down, not in this
  // helper.
  StateIK::Register(registry);
  HumanoidBehavior::Register(registry);
  ActionTrigger::Register(registry);
  HumanoidAIBehaviour::Register(registry);
  AIActionTrigger::Register(registry);
  LookAtIKHandler::Register(registry);
  Fan::Register(registry);
  PlayAnimation::Register(registry);
  PositionRotationSet::Register(registry);
  RunCollisionDetetction::Register(registry);
  RunManager::Register(registry);
}
}  // namespace

// A new component needs its header above and a Register call here or in one of the helpers, placed
// below its base class and below the classes its fields hold. Nothing is returned, so a caller
// learns of no failure from this function itself.
void RegisterGameClasses(engine::ComponentRegistry& registry) {
  Manager::Register(registry);  // before its subclasses
  GameManager::Register(registry);
  TimeScale::Register(registry);
  SaveManager::Register(registry);
  Activity::Register(registry);
  ActivityManager::Register(registry);
  LevelManager::Register(registry);
  TaskManager::Register(registry);
  UIManager::Register(registry);
  timer::Register(registry);
  HudManager::Register(registry);
  Splash::Register(registry);
  LinkNotice::Register(registry);  // before the menu and the prompt, whose fields hold it
  // MainMenu and RatingPrompt are the two that hold a LinkNotice; neither may move above it.
  MainMenu::Register(registry);
  RatingPrompt::Register(registry);
  Confetti::Register(registry);
  PauseMenu::Register(registry);
  LevelSelection::Register(registry);
  LevelLockUnlock::Register(registry);
  internetChecker::Register(registry);
  load::Register(registry);
  WaypointsSystem::Register(registry);
  WaypointsManager::Register(registry);
  Tasks::Register(registry);
  ButtonController::Register(registry);
  Scanning::Register(registry);
  FinalChecker::Register(registry);
  ShiftClock::Register(registry);
  ShiftReport::Register(registry);
  VerdictButtons::Register(registry);
  VerdictFeedback::Register(registry);
  XrayView::Register(registry);
  WaypointsPolice::Register(registry);
  // Scripted-scene relays; ConditionalTriggerEvents first: other relays' operations take it.
  ConditionalTriggerEvents::Register(registry);
  // The relays from here to ButtonInvoker can rely on ConditionalTriggerEvents being known. A new
  // relay belongs in this run, not above it.
  TriggerEvents::Register(registry);
  EventTriggers::Register(registry);
  EventTriggersDelay::Register(registry);
  DelayTriggerEvent::Register(registry);
  TriggerPlayerEvents::Register(registry);
  PublicEvents::Register(registry);
  OffObj::Register(registry);
  OffPublicObj::Register(registry);
  MakeChildEvent::Register(registry);
  LookAtTrigger::Register(registry);
  OverrideButtonEvents::Register(registry);
  _UIPresser::Register(registry);
  ButtonEventsAssign::Register(registry);
  FillerButtonEvents::Register(registry);
  TapButtonEvent::Register(registry);
  ButtonInvoker::Register(registry);
  // Cutscenes: the manager, the controllers that start them, their start/end marks, the hand-over.
  TimelineManager::Register(registry);
  TimelineController::Register(registry);
  TimelineEvents::Register(registry);
  TimelineHandler::Register(registry);
  Fading::Register(registry);
  DialogueManager::Register(registry);
  DialogueTrigger::Register(registry);
  CameraFocus::Register(registry);
  // Music, effects and their settings; Audio first: it is the base of the controller and the appliers.
  Audio::Register(registry);
  // AudioController and the appliers must stay below Audio, since a subclass needs its base in the
  // registry first.
  AudioController::Register(registry);
  AudioManager::Register(registry);
  BGM::Register(registry);
  AudioSetting::Register(registry);
  ApplyAudioSetting::Register(registry);
  AudioToggle::Register(registry);
  // The helper runs at this point of the sequence, so moving the call moves all of its classes at
  // once relative to the audio classes above and the on-foot ones below.
  RegisterAdClasses(registry);
  // On foot: the camera rig's manager and the player's locomotion.
  CameraManager::Register(registry);
  GroundMechanics::Register(registry);
  ControllerInputManager::Register(registry);
  RegisterCharacterClasses(registry);
  // Vehicle switching; Vehicles first: it is the managers' base.
  Vehicles::Register(registry);
  // CarManager and BikeManager derive from Vehicles, so sorting this block by name would put
  // BikeManager ahead of its base.
  CarManager::Register(registry);
  BikeManager::Register(registry);
  CarCharacters::Register(registry);
  CityActivator::Register(registry);
}

// Passes the whole settings object on and returns the loader's result unchanged. On failure,
// whatever `error` holds was put there by AddIds::Load, as nothing is added here. Settings for
// another class could be read here too, provided that a false from either loader still reaches the
// caller.
bool ReadGameSettings(const nlohmann::json& settings, engine::ContentError& error) {
  return AddIds::Load(settings, error);
}

}  // namespace game
