/*
 * Puts edited content into the running game in two stages. Apply drops changes outside the content
 * folders it knows, has Validate build the active scene in a throwaway engine, and goes on only
 * when that build succeeds. It then removes the templates StaleTemplates names, empties the
 * animator and audio caches and loads the same scene again. The order matters: a failed trial
 * returns before the running engine loses a template or an asset. The links between templates are
 * read from disk on each call, so there is no stored graph to keep up to date.
 */
#include "app/runner/ContentReload.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "app/runner/EngineSystems.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentScene.h"
#include "platform/content/JsonFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MemoryPreferenceStore.h"
#include "platform/core/SceneObject.h"

namespace runner {

namespace {

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// "templates/Passenger.json" -> "Passenger"; "" for other files.
std::string TemplateName(const std::string& path) {
  // The prefix has 10 characters and the suffix 5, so the size test keeps the subtractions here
  // and below from wrapping. "templates/Passenger.json" has 24, which leaves 9 characters from
  // position 10: "Passenger".
  if (!StartsWith(path, "templates/") || path.size() < 15 || path.substr(path.size() - 5) != ".json") return {};
  std::string name = path.substr(10, path.size() - 15);
  return name.find('/') == std::string::npos ? name : std::string();
}

// Every template name that a template document places ("instance") or references ({"template"}).
void CollectUses(const nlohmann::json& j, std::set<std::string>& uses) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if ((it.key() == "instance" || it.key() == "template") && it->is_string()) uses.insert(it->get<std::string>());
      CollectUses(*it, uses);
    }
  } else if (j.is_array()) {
    for (const auto& item : j) CollectUses(item, uses);
  }
}

}  // namespace

std::vector<std::string> ContentReload::StaleTemplates(const std::vector<std::string>& changed) const {
  std::set<std::string> stale;
  for (const std::string& path : changed)
    if (std::string name = TemplateName(path); !name.empty()) stale.insert(name);
  // Who uses whom, from the template files as they are now.
  std::map<std::string, std::set<std::string>> uses;
  // With the error_code overloads a missing or unreadable folder ends the walk instead of
  // throwing. The templates named in `changed` are still returned, even when their files are gone.
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(library_.folder()) / "templates";
  for (std::filesystem::directory_iterator it(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    std::string name = TemplateName("templates/" + it->path().filename().string());
    if (name.empty()) continue;
    nlohmann::json document;
    engine::ContentError error;
    if (engine::ReadJsonFile(library_.folder(), "templates/" + name + ".json", document, error))
      CollectUses(document, uses[name]);
  }
  // Passes repeat until one adds nothing. Say C changed, B places C and A places B: the first pass
  // visits A too early and adds B, the second adds A, the third ends the loop. Templates that use
  // each other also end it, since a name is added once.
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [name, used] : uses)
      if (!stale.count(name) &&
          std::any_of(used.begin(), used.end(), [&](const std::string& u) { return stale.count(u) > 0; })) {
        stale.insert(name);
        grew = true;
      }
  }
  return {stale.begin(), stale.end()};
}

bool ContentReload::Validate(const std::string& scene, std::string& error) const {
  engine::ContentError failure;
  auto prepared = library_.PrepareScene(scene, failure);
  if (prepared) {
    // A scratch engine builds every template from its file: nothing of the running game is touched.
    engine::MemoryPreferenceStore prefs;
    // Declaration order counts: the built roots are destroyed first, then the scratch engine, then
    // the store it points to.
    engine::Engine scratch(engine_.registry(), &prefs);
    std::vector<std::unique_ptr<engine::SceneObject>> roots;
    if (prepared->Build(scratch, roots, failure)) return true;
  }
  error = failure.Text();
  return false;
}

ContentReload::Result ContentReload::Apply(const std::vector<std::string>& changed) {
  Result result;
  bool relevant = std::any_of(changed.begin(), changed.end(), [](const std::string& path) {
    return StartsWith(path, "scenes/") || StartsWith(path, "templates/") || StartsWith(path, "animators/") ||
           StartsWith(path, "sounds/");
  });
  // An irrelevant change returns `reloaded` false with an empty error, which tells it apart from a
  // failed reload.
  if (!relevant) return result;
  const std::string scene = engine_.activeScene().name();
  if (!Validate(scene, result.error)) {
    engine::Log::Error("content reload: " + result.error + " (the running scene goes on)");
    return result;
  }
  // Templates and caches must go before LoadScene, or the new scene could be built from the old
  // copies.
  for (const std::string& name : StaleTemplates(changed)) engine_.RemoveTemplate(name);
  systems_.animatorAssets().Clear();
  systems_.audioAssets().Clear();
  if (!engine_.scenes().LoadScene(scene)) {
    result.error = "scene '" + scene + "' does not load";
    return result;
  }
  engine::Log::Info("content reload: scene '" + scene + "' built again");
  result.reloaded = true;
  return result;
}

}  // namespace runner
