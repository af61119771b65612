/*
 * Resolves a requested name against the build list, prepares that scene's content and makes it the
 * active scene, either at once or after a number of frames. Both ways of loading prepare first and
 * only then drop an older pending load, so a name that cannot be prepared leaves that load
 * running. At most one load is pending, and AdvancePendingLoad must be called each frame to carry
 * it to the switch.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"

namespace engine {

namespace {
// Sizes are compared first because std::equal reads b for the full length of a. Bytes go in as
// unsigned because tolower is undefined for negative char values.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}
}  // namespace

std::vector<std::string> SceneManager::BuildList() const {
  return source_ ? source_->BuildList() : std::vector<std::string>{};
}

std::string SceneManager::CanonicalName(std::string_view name) const {
  for (const auto& scene : BuildList())
    if (SameIgnoringCase(scene, name)) return scene;
  return "";
}

Scene* SceneManager::activeScene() const { return &engine_.activeScene(); }

std::unique_ptr<IPreparedScene> SceneManager::PrepareNamed(std::string_view name, std::string& canonical) {
  canonical = CanonicalName(name);
  // This also covers a missing source: its build list is empty, so source_ is never null past this
  // check.
  if (canonical.empty()) {
    loadError_ = "scene '" + std::string(name) + "' is not in the build; nothing loads";
    Log::Error(loadError_);
    return nullptr;
  }
  ContentError error;
  auto prepared = source_->Prepare(canonical, error);
  if (!prepared) {
    loadError_ = "scene '" + canonical + "' does not load: " + error.Text();
    Log::Error(loadError_);
  }
  return prepared;
}

void SceneManager::EndPending() {
  if (!pending_) return;
  // The newer request wins; the older one ends without taking over.
  pending_->operation->failed = true;
  pending_->operation->isDone = true;
  pending_.reset();
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(std::string_view name) {
  std::string canonical;
  auto prepared = PrepareNamed(name, canonical);
  if (!prepared) return nullptr;
  EndPending();
  auto operation = std::make_shared<AsyncLoad>();
  operation->sceneName = canonical;
  pending_ = std::make_unique<Pending>(Pending{operation, std::move(prepared), canonical, 0});
  return operation;
}

bool SceneManager::LoadScene(std::string_view name) {
  if (engine_.stepping()) {
    // Tearing the scene down under a running callback is never safe: switch at the next frame.
    auto operation = LoadSceneAsync(name);
    if (!operation) return false;
    // Counts the waiting frames as already served, so the next AdvancePendingLoad switches at
    // once. True here means queued: building the scene can still fail then.
    pending_->framesDone = loadFrames_;
    return true;
  }
  std::string canonical;
  auto prepared = PrepareNamed(name, canonical);
  if (!prepared) return false;
  EndPending();
  return Switch(canonical, *prepared);
}

void SceneManager::AdvancePendingLoad() {
  if (!pending_) return;
  if (pending_->framesDone < loadFrames_) {
    pending_->framesDone += 1;
    // With 4 load frames progress reads 0.225, 0.45, 0.675, 0.9, and the fifth call makes the
    // switch.
    pending_->operation->progress = 0.9f * static_cast<float>(pending_->framesDone) / static_cast<float>(loadFrames_);
    return;
  }
  // Moved out of the member before switching, so a load requested during the switch gets its own
  // slot and is not wiped here.
  std::unique_ptr<Pending> pending = std::move(pending_);
  if (Switch(pending->name, *pending->prepared)) {
    pending->operation->progress = 1.0f;
  } else {
    pending->operation->failed = true;
  }
  pending->operation->isDone = true;
}

bool SceneManager::Switch(const std::string& name, IPreparedScene& prepared) {
  std::vector<std::unique_ptr<SceneObject>> roots;
  ContentError error;
  // Built before anything is replaced, so a failure leaves the active scene as it was.
  if (!prepared.Build(engine_, roots, error)) {
    loadError_ = "scene '" + name + "' does not load: " + error.Text();
    Log::Error(loadError_);
    return false;
  }
  engine_.prefs().Save();
  auto list = BuildList();
  int index = static_cast<int>(std::find(list.begin(), list.end(), name) - list.begin());
  engine_.ReplaceActiveScene(name, index, std::move(roots));
  return true;
}

}  // namespace engine
