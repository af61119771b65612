#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {
class ComponentRegistry;
struct ContentError;
}  // namespace engine

namespace game {

// Registers every component class of the game under the names content uses.
// Engine classes (engine::RegisterEngineClasses) must be registered first.
void RegisterGameClasses(engine::ComponentRegistry& registry);

// Takes the game's content settings (Application::settings()): the ad accounts and store
// addresses of settings/ads.json. A front end calls it when the content opens, before the first
// scene loads. False with `error` naming the file and key when a setting is wrong.
bool ReadGameSettings(const nlohmann::json& settings, engine::ContentError& error);

}  // namespace game
