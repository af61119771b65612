/*
 * Builds small content folders on disk and checks what the loader makes of them: scenes, template
 * instances, settings, or an error that names a file and a JSON pointer. A test writes its files,
 * opens the folder as a ContentLibrary, then loads through the engine's scene manager or calls the
 * library directly. The fixture components note their lifecycle calls in a shared journal, which
 * shows who woke, in what order, and that a failed load woke nobody. A last test, without the
 * fixture, compares the generated JSON schema with the committed one.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "game/GameClasses.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentScene.h"
#include "platform/content/ContentSchema.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineClasses.h"
#include "platform/core/Log.h"
#include "platform/core/MemoryPreferenceStore.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Null outside a fixture's lifetime, in which case Probe::Note writes nothing. The pointer is
// global because components are created by the loader, which has no way to hand them a test's
// journal.
std::vector<std::string>* gJournal = nullptr;  // lifecycle calls of the fixture components

// A component with fields of most kinds, including references and an event list.
class Probe : public Component {
 public:
  // The defaults differ from the values the scenes set, so a check can tell a field that was read
  // from one left alone; the first test relies on this when Enemy's label is still "default".
  int count = 0;
  float speed = 1.5f;
  std::string label = "default";
  bool armed = false;
  glm::vec3 offset{0.0f};
  Color tint = Color::White();
  Handle<SceneObject> target;
  Handle<Probe> partner;
  std::vector<Handle<SceneObject>> targets;
  EventList onFire;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Bump(int by) { count += by; }

  static void Register(ComponentRegistry& registry) {
    // The strings are the names content uses, both for fields and for operations called from event
    // lists. A member left out here cannot be set from JSON: the loader rejects a field name it
    // does not know.
    registry.Add<Probe>("Probe")
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("label", &Probe::label)
        .Field("armed", &Probe::armed)
        .Field("offset", &Probe::offset)
        .Field("tint", &Probe::tint)
        .Field("target", &Probe::target)
        .Field("partner", &Probe::partner)
        .Field("targets", &Probe::targets)
        .Field("onFire", &Probe::onFire)
        .Operation("Bump", &Probe::Bump);
  }

 private:
  void Note(const char* what) {
    // Entries read "Player.Awake": the object's name, a dot, then the call. Tests compare whole
    // lists of them, so a stray or misplaced call fails as surely as a missing one.
    if (gJournal) gJournal->push_back(name() + "." + what);
  }
};

// Adds nothing to Probe, so that tests can tell a class from its base: asking for a Probe on Enemy
// finds its LoudProbe, while asking for a LoudProbe on an object with a plain Probe is an error.
class LoudProbe : public Probe {};

// Unrelated to Probe and silent in the journal. It carries the check that a disabled component is
// still awakened but not started.
class Tracker : public Component {
 public:
  Handle<Probe> watched;
};

void RegisterFixtureClasses(ComponentRegistry& registry) {
  Probe::Register(registry);
  // Naming the base lets content set Probe's fields on a LoudProbe, as Enemy does with "partner",
  // and lets a reference to a Probe accept it.
  registry.Add<LoudProbe>("LoudProbe").Base<Probe>();
  registry.Add<Tracker>("Tracker").Field("watched", &Tracker::watched);
}

// A temporary content folder, an engine over the fixture classes and a journal of lifecycle calls.
class ContentLoaderTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the engine already holds a pointer to the
  // registry while it is still empty. The classes only have to be there before a folder is opened.
  ContentLoaderTest() {
    RegisterEngineClasses(registry);
    RegisterFixtureClasses(registry);
    std::string pattern = (fs::temp_directory_path() / "checkpoint-content-XXXXXX").string();
    // mkdtemp replaces the X's in place, so afterwards pattern holds the real path. If it fails,
    // folder stays empty, and the destructor then deletes nothing.
    folder = mkdtemp(pattern.data()) ? pattern : std::string();
    gJournal = &journal;
  }
  ~ContentLoaderTest() override {
    // Cleared first, so components that go down with the engine find no journal to write to.
    gJournal = nullptr;
    // The engine goes before the library because its scene manager was given a plain pointer to
    // the library in Open.
    engine.reset();
    library.reset();
    if (!folder.empty()) fs::remove_all(folder);
  }

  void Write(const std::string& relative, const std::string& text) {
    fs::path path = fs::path(folder) / relative;
    fs::create_directories(path.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next line can read it. An existing file is replaced, and binary mode keeps line
    // ends as written.
    std::ofstream(path, std::ios::binary) << text;
  }
  // `objects` is the inside of the list, without brackets, so an empty string gives a scene with
  // no objects. The name goes into both the path and the "scene" key, because the loader refuses a
  // file whose key names another scene.
  void WriteScene(const std::string& name, const std::string& objects) {
    Write("scenes/" + name + ".json", R"({"scene": ")" + name + R"(", "objects": [)" + objects + "]}");
  }
  // Unlike WriteScene, this takes one complete JSON object, braces included, as a template has a
  // single root.
  void WriteTemplate(const std::string& name, const std::string& object) {
    Write("templates/" + name + ".json", R"({"template": ")" + name + R"(", "object": )" + object + "}");
  }
  // Opens the folder and points the engine's scene manager at it.
  ContentLibrary& Open() {
    ContentError error;
    // Assigning replaces the library of an earlier call, so references into that one end here. The
    // scene manager is given the new pointer straight after, before anything is loaded through it.
    library = ContentLibrary::Open(folder, registry, error);
    EXPECT_TRUE(library) << error.Text();
    if (library) engine->scenes().SetSource(library.get());
    return *library;
  }

  std::vector<std::string> journal;  // outlives the engine, whose teardown may still write
  ComponentRegistry registry;
  MemoryPreferenceStore prefs;
  std::string folder;
  std::unique_ptr<ContentLibrary> library;
  // Declared last, so it is destroyed before the registry, preferences and library it points to.
  std::unique_ptr<Engine> engine = std::make_unique<Engine>(&registry, &prefs);
};

TEST_F(ContentLoaderTest, SceneBuildsWithPoseTagsLayersAndReferencesThenWakes) {
  Write("build.json", R"({"scenes": ["Main"], "settings": {"ads": {"banner": "top"}}})");
  // The object order matters: Player comes first and refers to Enemy, which does not exist yet
  // when Player is read, while Enemy refers back to Player. Both directions resolve only if
  // references are filled in after the whole tree is built. Hidden is inactive, so that the same
  // load also covers an object that must not wake.
  WriteScene("Main", R"(
    {"name": "HUD", "tag": "Hud", "layer": 5, "children": [
      {"name": "Score", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
       "components": [{"class": "Text", "fields": {"text": "0", "color": "#FF000080"}}]},
      {"name": "Hidden", "active": false, "components": [{"class": "Probe"}]}]},
    {"name": "Player", "components": [
      {"class": "Probe", "fields": {
        "count": 3, "speed": 2.5, "label": "p1", "armed": true, "offset": [1, 0, 0], "tint": [0, 1, 0],
        "target": "HUD/Score",
        "partner": {"path": "Enemy", "component": "LoudProbe"},
        "targets": ["HUD", {"path": "HUD/Hidden"}, null],
        "onFire": [{"target": "Enemy", "component": "Probe", "operation": "Bump", "argument": 5},
                   {"target": "HUD/Hidden", "operation": "SetActive", "argument": true}]}},
      {"class": "Tracker", "enabled": false, "fields": {"watched": "Enemy"}}]},
    {"name": "Enemy", "components": [{"class": "LoudProbe", "fields": {"partner": "Player"}}]})");
  ContentLibrary& content = Open();
  EXPECT_EQ(content.BuildList(), std::vector<std::string>{"Main"});
  EXPECT_EQ(content.settings()["ads"]["banner"], "top");

  ASSERT_TRUE(engine->scenes().LoadScene("main"));  // build-list names match ignoring case
  EXPECT_EQ(engine->activeScene().name(), "Main");
  ASSERT_EQ(engine->activeScene().roots().size(), 3u);

  SceneObject* hud = engine->Find("HUD");
  SceneObject* score = engine->Find("HUD/Score");
  SceneObject* player = engine->Find("Player");
  SceneObject* enemy = engine->Find("Enemy");
  ASSERT_TRUE(hud && score && player && enemy);
  EXPECT_EQ(hud->tag(), "Hud");
  EXPECT_EQ(hud->layer(), 5);
  EXPECT_EQ(score->tag(), "Untagged");
  EXPECT_EQ(score->layer(), 0);
  EXPECT_EQ(score->transform().localPosition, glm::vec3(1, 2, 3));
  // Angles are compared within a tolerance, while position and scale must come back exactly as
  // written.
  EXPECT_TRUE(glm::all(glm::epsilonEqual(score->transform().localEulerAngles(), glm::vec3(0, 90, 0), 1e-3f)));
  EXPECT_EQ(score->transform().localScale, glm::vec3(2, 2, 2));
  EXPECT_EQ(hud->transform().localScale, glm::vec3(1, 1, 1));
  auto* text = score->GetComponent<ui::Text>();
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, "0");
  // The last two digits of #FF000080 are the alpha: hex 80 is 128, giving 128/255. The extra
  // parentheses keep the macro from taking the commas inside the braces as separators between its
  // own arguments.
  EXPECT_EQ(text->color, (Color{1, 0, 0, 128 / 255.0f}));

  auto* probe = player->GetComponent<Probe>();
  auto* enemyProbe = enemy->GetComponent<LoudProbe>();
  auto* tracker = player->GetComponent<Tracker>();
  ASSERT_TRUE(probe && enemyProbe && tracker);
  EXPECT_EQ(probe->count, 3);
  EXPECT_FLOAT_EQ(probe->speed, 2.5f);
  EXPECT_EQ(probe->label, "p1");
  EXPECT_TRUE(probe->armed);
  EXPECT_EQ(probe->offset, glm::vec3(1, 0, 0));
  // The content lists just three numbers for the tint, so alpha is filled in as 1.
  EXPECT_EQ(probe->tint, (Color{0, 1, 0, 1}));
  EXPECT_EQ(probe->target.Get(), score);
  EXPECT_EQ(probe->partner.Get(), enemyProbe);  // a reference to an object built after this one
  ASSERT_EQ(probe->targets.size(), 3u);
  EXPECT_EQ(probe->targets[0].Get(), hud);
  SceneObject* hidden = hud->Find("Hidden");  // Engine::Find skips inactive objects
  EXPECT_EQ(probe->targets[1].Get(), hidden);
  // A null entry keeps its place in the list as an empty handle, so the size is 3 and later
  // positions do not shift.
  EXPECT_FALSE(probe->targets[2]);
  EXPECT_EQ(enemyProbe->partner.Get(), probe);
  // The content gives a bare path with no component name; the field's own type, a handle to Probe,
  // decides what is looked up on Enemy, and the derived LoudProbe satisfies it.
  EXPECT_EQ(tracker->watched.Get(), enemyProbe);
  EXPECT_FALSE(tracker->enabled());
  EXPECT_EQ(enemyProbe->label, "default");  // content states only what differs

  // Every awake object wakes before any starts; the inactive one sleeps.
  EXPECT_EQ(journal, (std::vector<std::string>{"Player.Awake", "Player.OnEnable", "Enemy.Awake", "Enemy.OnEnable"}));
  // Start waits for the first step. It runs for Player and Enemy in the order they woke; Hidden is
  // still inactive and adds nothing.
  engine->Step(1.0f / 60.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"Player.Awake", "Player.OnEnable", "Enemy.Awake", "Enemy.OnEnable",
                                               "Player.Start", "Enemy.Start"}));
  ASSERT_TRUE(hidden);
  EXPECT_FALSE(hidden->GetComponent<Probe>()->awake());
  // Waking depends on the object being active, starting also on the component being enabled, so
  // the disabled Tracker is awake yet not started even after a step.
  EXPECT_TRUE(tracker->awake());
  EXPECT_FALSE(tracker->started());

  // The wired calls reach the components and objects they name.
  journal.clear();
  // Enemy's count goes from 0 to 5 through an entry that asked for a "Probe". The second entry
  // activates Hidden, which wakes within the call itself; no Start appears, since no step has run
  // since.
  probe->onFire.Invoke();
  EXPECT_EQ(enemyProbe->count, 5);
  EXPECT_TRUE(hidden->activeSelf());
  EXPECT_EQ(journal, (std::vector<std::string>{"Hidden.Awake", "Hidden.OnEnable"}));
}

TEST_F(ContentLoaderTest, TemplateInstancesAreCopiesWithOverridesAndReferencesInsideTheCopy) {
  Write("build.json", R"({"scenes": ["Main"]})");
  // Paths inside a template begin with the name of its root, here "Passenger/Bag". They have to
  // lead into whichever copy holds them, even after an instance has been given another name.
  WriteTemplate("Passenger", R"({"name": "Passenger", "tag": "Traveller", "layer": 3,
    "components": [{"class": "Probe", "fields": {"count": 1, "label": "walker", "target": "Passenger/Bag",
      "onFire": [{"target": "Passenger/Bag", "component": "Probe", "operation": "Bump", "argument": 2}]}}],
    "children": [{"name": "Bag", "components": [{"class": "Probe"}]}]})");
  // The three objects cover an instance with overrides, an instance that changes nothing but its
  // active flag, and references to the template itself instead of a copy of it.
  WriteScene("Main", R"(
    {"instance": "Passenger", "name": "Alice", "layer": 7, "position": [1, 0, 0], "fields": {"Probe": {"count": 7}}},
    {"instance": "Passenger", "active": false},
    {"name": "Spawner", "components": [{"class": "Probe", "fields": {
      "target": {"template": "Passenger"}, "partner": {"template": "Passenger", "component": "Probe"}}}]})");
  ContentLibrary& content = Open();
  ASSERT_TRUE(engine->scenes().LoadScene("Main"));

  SceneObject* alice = engine->Find("Alice");
  // Fetched by position because Engine::Find skips inactive objects. It is the second object in
  // the scene's list, so index 1.
  SceneObject* sleeper = engine->activeScene().roots()[1].get();
  SceneObject* original = engine->FindTemplate("Passenger");
  ASSERT_TRUE(alice && original);
  EXPECT_EQ(alice->tag(), "Traveller");
  EXPECT_EQ(alice->layer(), 7);
  EXPECT_EQ(alice->transform().localPosition, glm::vec3(1, 0, 0));
  auto* aliceProbe = alice->GetComponent<Probe>();
  EXPECT_EQ(aliceProbe->count, 7);
  EXPECT_EQ(aliceProbe->label, "walker");
  SceneObject* aliceBag = alice->Find("Bag");
  // The root is now called Alice, but the path written as "Passenger/Bag" still leads to Alice's
  // own Bag, and so does the wired call checked below.
  EXPECT_EQ(aliceProbe->target.Get(), aliceBag);
  ASSERT_EQ(aliceProbe->onFire.wired().size(), 1u);
  EXPECT_EQ(aliceProbe->onFire.wired()[0].component.Get(), aliceBag->GetComponent<Probe>());

  // Unlisted properties come from the template; an inactive instance sleeps.
  EXPECT_EQ(sleeper->name(), "Passenger");
  EXPECT_EQ(sleeper->layer(), 3);
  EXPECT_FALSE(sleeper->activeSelf());
  EXPECT_FALSE(sleeper->GetComponent<Probe>()->awake());
  EXPECT_EQ(sleeper->GetComponent<Probe>()->count, 1);

  // The template itself is the engine's, asleep outside the scene, and unchanged by the overrides.
  auto* spawner = engine->Find("Spawner")->GetComponent<Probe>();
  // A {"template": ...} reference hands over the engine's one original, ready to be copied at run
  // time; it does not place a new instance in the scene.
  EXPECT_EQ(spawner->target.Get(), original);
  EXPECT_EQ(spawner->partner.Get(), original->GetComponent<Probe>());
  EXPECT_EQ(original->scene(), nullptr);
  EXPECT_FALSE(original->GetComponent<Probe>()->awake());
  // Alice's override of 7 must go to her copy only. Had it been written to the shared original,
  // later copies would start from 7 instead of 1.
  EXPECT_EQ(original->GetComponent<Probe>()->count, 1);
  EXPECT_EQ(original->GetComponent<Probe>()->target.Get(), original->Find("Bag"));

  // A run-time copy of the template points inside itself too, and wakes.
  SceneObject* copy = engine->Instantiate(*original);
  auto* copyProbe = copy->GetComponent<Probe>();
  EXPECT_EQ(copyProbe->target.Get(), copy->Find("Bag"));
  // Bump adds 2 to the count of the copy's Bag, from 0 to 2. The original's Bag staying at 0 shows
  // that the copied event list no longer points at the template.
  copyProbe->onFire.Invoke();
  EXPECT_EQ(copy->Find("Bag")->GetComponent<Probe>()->count, 2);
  EXPECT_EQ(original->Find("Bag")->GetComponent<Probe>()->count, 0);
  EXPECT_TRUE(copyProbe->awake());

  // Templates are built once per engine: later loads use the same one.
  ASSERT_TRUE(engine->scenes().LoadScene("Main"));
  // Same pointer after a second load, so the template outlives the scene that first needed it.
  // Asking for it again by name must also succeed without building another.
  EXPECT_EQ(engine->FindTemplate("Passenger"), original);
  std::string error;
  EXPECT_TRUE(content.BuildTemplate(*engine, "Passenger", error)) << error;
  EXPECT_EQ(engine->FindTemplate("Passenger"), original);

  // Another engine gets a template of its own.
  Engine other(&registry, &prefs);
  // The library is shared between the two engines, but built templates are kept per engine; the
  // same name gives a different root here.
  ContentError failure;
  SceneObject* otherRoot = content.LoadTemplate(other, "Passenger", failure);
  ASSERT_TRUE(otherRoot) << failure.Text();
  EXPECT_NE(otherRoot, original);
  EXPECT_EQ(other.FindTemplate("Passenger"), otherRoot);
}

// One row of the failure table: files to write, then the file, pointer and message expected in the
// error. The message is matched as a substring, so its wording may grow around the tested part.
struct BadCase {
  const char* label;
  std::map<std::string, std::string> files;  // written on top of the good ones
  std::string file;
  std::string pointer;
  std::string message;  // part of the message
};

// Each bad scene starts with good content (a template instance and a plain object), so a failure
// late in the load also shows that what was built before it is dropped.
const char* kGoodStart =
    R"({"scene": "Bad", "objects": [{"instance": "Good"}, {"name": "Fine", "components": [{"class": "Probe"}]}, )";
// kGoodStart leaves the object list open after two entries, so `third` lands at /objects/2, the
// index found in most expected pointers below. Adding another good object to the start would shift
// all of them.
std::string BadScene(const std::string& third) { return kGoodStart + third + "]}"; }
// Takes the template's name separately from the file name, which lets a row store "Even" in
// Odd.json to provoke a mismatch.
std::string TemplateFile(const std::string& name, const std::string& object) {
  return R"({"template": ")" + name + R"(", "object": )" + object + "}";
}
// `fields` is the inside of the object, without braces. The Probe is the first component of X,
// which makes kFields the right prefix for errors in its fields.
std::string ProbeWith(const std::string& fields) {
  return R"({"name": "X", "components": [{"class": "Probe", "fields": {)" + fields + "}}]}";
}

const std::string kFields = "/objects/2/components/0/fields";

// `depth` objects, each the only child of the one before, the innermost holding `innermost`.
std::string ChildChain(int depth, const std::string& innermost = "") {
  std::string open, close;
  // One wrapper fewer than `depth`, because the innermost object counts as a level. For depth 3
  // the result is C holding C holding C; with `innermost` given, that text takes the place of the
  // third.
  for (int i = 0; i < depth - 1; ++i) {
    open += R"({"name": "C", "children": [)";
    close += "]}";
  }
  return open + (innermost.empty() ? R"({"name": "C"})" : innermost) + close;
}
std::string NestedLists(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }
// The JSON pointer of the object `depth` levels down a ChildChain placed at `base`.
std::string ChainPointer(const std::string& base, int depth) {
  std::string out = base;
  // Depth 1 is `base` itself, and depth 3 adds "/children/0" twice. An object d levels down from
  // /objects/2 sits at JSON level 3 + 2(d - 1), counting the list and the object for each child; d
  // = 64 gives 129, the first level past the limit of 128.
  for (int i = 1; i < depth; ++i) out += "/children/0";
  return out;
}
// Templates T0 .. T{count-1}, each with the next one's instance as its only child.
std::map<std::string, std::string> TemplateChain(int count) {
  std::map<std::string, std::string> files;
  for (int i = 0; i < count; ++i) {
    std::string name = "T" + std::to_string(i);
    // The last template gets no child, so the chain ends without naming a template that does not
    // exist. T0 has to be the one placed in the scene for the whole chain to be followed.
    std::string child = i + 1 < count ? R"(, "children": [{"instance": "T)" + std::to_string(i + 1) + R"("}])" : "";
    files["templates/" + name + ".json"] = TemplateFile(name, R"({"name": ")" + name + "\"" + child + "}");
  }
  return files;
}

TEST_F(ContentLoaderTest, BadContentFailsWithFileAndPointerAndLeavesNothingBehind) {
  // The expected file is the one that holds the mistake, which need not be the scene: a broken
  // template is blamed on its own file, also when it was reached through an instance or a
  // reference. Text that does not parse has no place in a JSON tree, so those rows expect an empty
  // pointer.
  const std::vector<BadCase> cases = {
      {"bad JSON",
       {{"scenes/Bad.json", "{\n  \"scene\": \"Bad\",\n  \"objects\": [}\n"}},
       "scenes/Bad.json",
       "",
       "line 3"},
      {"unknown class",
       {{"scenes/Bad.json", BadScene(R"({"name": "X", "components": [{"class": "Nope"}]})")}},
       "scenes/Bad.json",
       "/objects/2/components/0/class",
       "unknown component class 'Nope'"},
      {"abstract class",
       {{"scenes/Bad.json", BadScene(R"({"name": "X", "components": [{"class": "Component"}]})")}},
       "scenes/Bad.json",
       "/objects/2/components/0/class",
       "abstract"},
      {"unknown field",
       {{"scenes/Bad.json", BadScene(ProbeWith(R"("cuont": 1)"))}},
       "scenes/Bad.json",
       kFields + "/cuont",
       "has no field 'cuont'"},
      {"read-only field",
       {{"scenes/Bad.json",
         BadScene(R"({"name": "X", "components": [{"class": "AudioSource", "fields": {"isPlaying": true}}]})")}},
       "scenes/Bad.json",
       kFields + "/isPlaying",
       "AudioSource.isPlaying is read-only"},
      {"wrong type",
       {{"scenes/Bad.json", BadScene(ProbeWith(R"("count": "three")"))}},
       "scenes/Bad.json",
       kFields + "/count",
       "expected an integer"},
      {"wrong type inside a list",
       {{"scenes/Bad.json", BadScene(ProbeWith(R"("targets": ["Fine", 5])"))}},
       "scenes/Bad.json",
       kFields + "/targets/1",
       "expected a path"},
      {"wrong colour",
       {{"scenes/Bad.json", BadScene(ProbeWith(R"("tint": "#12345")"))}},
       "scenes/Bad.json",
       kFields + "/tint",
       "colour"},
      {"unresolved path",
       {{"scenes/Bad.json", BadScene(ProbeWith(R"("target": "Fine/Nothing")"))}},
       "scenes/Bad.json",
       kFields + "/target",
       "'Fine' has no child 'Nothing'"},
      {"unresolved top-level name",
       {{"scenes/Bad.json", BadScene(ProbeWith(R"("target": "Nobody")"))}},
       "scenes/Bad.json",
       kFields + "/target",
       "no top-level object 'Nobody'"},
      {"component missing on the target",
       {{"scenes/Bad.json", BadScene(ProbeWith(R"("partner": {"path": "Fine", "component": "LoudProbe"})"))}},
       "scenes/Bad.json",
       kFields + "/partner",
       "has no LoudProbe component"},
      {"unknown key in a component reference",
       {{"scenes/Bad.json", BadScene(ProbeWith(R"("partner": {"path": "Fine", "component": "Probe", "pth": 1})"))}},
       "scenes/Bad.json",
       kFields + "/partner/pth",
       "unknown key 'pth'"},
      {"unknown operation in an event list",
       {{"scenes/Bad.json",
         BadScene(ProbeWith(R"("onFire": [{"target": "Fine", "component": "Probe", "operation": "Explode"}])"))}},
       "scenes/Bad.json",
       kFields + "/onFire/0/operation",
       "no operation 'Explode'"},
      {"event list target unresolved",
       {{"scenes/Bad.json",
         BadScene(ProbeWith(R"("onFire": [{"target": "Gone", "operation": "SetActive", "argument": true}])"))}},
       "scenes/Bad.json",
       kFields + "/onFire/0/target",
       "no top-level object 'Gone'"},
      {"unknown template instance",
       {{"scenes/Bad.json", BadScene(R"({"instance": "Ghost"})")}},
       "scenes/Bad.json",
       "/objects/2/instance",
       "unknown template 'Ghost'"},
      {"unknown template reference",
       {{"scenes/Bad.json", BadScene(ProbeWith(R"("target": {"template": "Ghost"})"))}},
       "scenes/Bad.json",
       kFields + "/target",
       "unknown template 'Ghost'"},
      {"template cycle",
       {{"templates/A.json", TemplateFile("A", R"({"name": "A", "children": [{"instance": "B"}]})")},
        {"templates/B.json", TemplateFile("B", R"({"name": "B", "children": [{"instance": "A"}]})")},
        {"scenes/Bad.json", BadScene(R"({"instance": "A"})")}},
       "templates/B.json",
       "/object/children/0/instance",
       "template cycle: A -> B -> A"},
      {"template containing itself",
       {{"templates/Loop.json", TemplateFile("Loop", R"({"name": "Loop", "children": [{"instance": "Loop"}]})")},
        {"scenes/Bad.json", BadScene(R"({"instance": "Loop"})")}},
       "templates/Loop.json",
       "/object/children/0/instance",
       "template cycle: Loop -> Loop"},
      {"error inside an instanced template",
       {{"templates/Broken.json",
         TemplateFile("Broken", R"({"name": "Broken", "components": [{"class": "Probe", "fields": {"count": 1.5}}]})")},
        {"scenes/Bad.json", BadScene(R"({"instance": "Broken"})")}},
       "templates/Broken.json",
       "/object/components/0/fields/count",
       "expected an integer"},
      {"error inside a referenced template",
       {{"templates/Broken.json",
         TemplateFile("Broken", R"({"name": "Broken", "components": [{"class": "Probe", "fields": {"count": 1.5}}]})")},
        {"scenes/Bad.json", BadScene(ProbeWith(R"("target": {"template": "Broken"})"))}},
       "templates/Broken.json",
       "/object/components/0/fields/count",
       "expected an integer"},
      {"bad JSON in a template",
       {{"templates/Broken.json", "{\"template\": \"Broken\""},
        {"scenes/Bad.json", BadScene(R"({"instance": "Broken"})")}},
       "templates/Broken.json",
       "",
       "invalid JSON"},
      {"template path outside the template",
       {{"templates/Stray.json",
         TemplateFile("Stray",
                      R"({"name": "Stray", "components": [{"class": "Probe", "fields": {"target": "Fine"}}]})")},
        {"scenes/Bad.json", BadScene(R"({"instance": "Stray"})")}},
       "templates/Stray.json",
       "/object/components/0/fields/target",
       "starts with its root 'Stray'"},
      {"template file naming another template",
       {{"templates/Odd.json", TemplateFile("Even", R"({"name": "E"})")},
        {"scenes/Bad.json", BadScene(R"({"instance": "Odd"})")}},
       "templates/Odd.json",
       "/template",
       "expected \"Odd\""},
      {"override of a class the instance root lacks",
       {{"scenes/Bad.json", BadScene(R"({"instance": "Good", "fields": {"Text": {"text": "x"}}})")}},
       "scenes/Bad.json",
       "/objects/2/fields/Text",
       "has no Text component"},
      {"override of an unknown field",
       {{"scenes/Bad.json", BadScene(R"({"instance": "Good", "fields": {"Probe": {"nope": 1}}})")}},
       "scenes/Bad.json",
       "/objects/2/fields/Probe/nope",
       "has no field 'nope'"},
      {"unknown key",
       {{"scenes/Bad.json", BadScene(R"({"name": "X", "colour": "red"})")}},
       "scenes/Bad.json",
       "/objects/2/colour",
       "unknown key 'colour'"},
      {"children on an instance",
       {{"scenes/Bad.json", BadScene(R"({"instance": "Good", "children": []})")}},
       "scenes/Bad.json",
       "/objects/2/children",
       "unknown key 'children'"},
      {"unknown key in a component",
       {{"scenes/Bad.json", BadScene(R"({"name": "X", "components": [{"class": "Probe", "feilds": {}}]})")}},
       "scenes/Bad.json",
       "/objects/2/components/0/feilds",
       "unknown key 'feilds'"},
      {"layer above range",
       {{"scenes/Bad.json", BadScene(R"({"name": "X", "layer": 32})")}},
       "scenes/Bad.json",
       "/objects/2/layer",
       "0..31"},
      {"layer below range",
       {{"scenes/Bad.json", BadScene(R"({"name": "X", "layer": -1})")}},
       "scenes/Bad.json",
       "/objects/2/layer",
       "0..31"},
      {"object without a name",
       {{"scenes/Bad.json", BadScene(R"({"tag": "T"})")}},
       "scenes/Bad.json",
       "/objects/2",
       "needs a \"name\""},
      {"name with a slash",
       {{"scenes/Bad.json", BadScene(R"({"name": "A/B"})")}},
       "scenes/Bad.json",
       "/objects/2/name",
       "'/'"},
      {"short position",
       {{"scenes/Bad.json", BadScene(R"({"name": "X", "position": [1, 2]})")}},
       "scenes/Bad.json",
       "/objects/2/position",
       "3 numbers"},
      {"rotation with a string",
       {{"scenes/Bad.json", BadScene(R"({"name": "X", "rotation": [0, "90", 0]})")}},
       "scenes/Bad.json",
       "/objects/2/rotation/1",
       "expected a number"},
      {"scene file naming another scene",
       {{"scenes/Bad.json", R"({"scene": "Good", "objects": []})"}},
       "scenes/Bad.json",
       "/scene",
       "expected \"Bad\""},
      {"key written twice",
       {{"scenes/Bad.json", BadScene(R"({"name": "X", "layer": 1, "layer": 2})")}},
       "scenes/Bad.json",
       "/objects/2/layer",
       "appears twice"},
      {"key written twice deep inside",
       {{"scenes/Bad.json", BadScene(ProbeWith(R"("targets": ["Fine", {"path": "Fine", "path": "X"}])"))}},
       "scenes/Bad.json",
       kFields + "/targets/1/path",
       "appears twice"},
      {"pointer tokens escaped",
       {{"scenes/Bad.json", BadScene(R"({"instance": "Good", "fields": {"Probe": {"a/b~c": 1}}})")}},
       "scenes/Bad.json",
       "/objects/2/fields/Probe/a~1b~0c",
       "has no field 'a/b~c'"},
      // Nesting: refused where it passes the limit, before anything walks it recursively.
      {"a field of lists nested 100000 deep",
       {{"scenes/Bad.json", BadScene(ProbeWith(R"("targets": )" + NestedLists(100000)))}},
       "scenes/Bad.json",
       kFields + "/targets" +
           [] {
             std::string p;
             // The pointer names the first list past the limit. The root, "objects", the object,
             // "components", the component, "fields" and "targets" make 7 levels, and 122 more
             // make 129, one over 128.
             for (int i = 0; i < 122; ++i) p += "/0";
             return p;
           }(),
       "nested deeper than 128"},
      {"a scene 30000 children deep",
       {{"scenes/Bad.json", BadScene(ChildChain(30000))}},
       "scenes/Bad.json",
       ChainPointer("/objects/2", 64),
       "nested deeper than 128"},
      {"templates placed inside one another past the depth limit",
       [] {
         // T0 is placed at level 1, so T99 is at level 100 and its child T100 would be at 101: the
         // error names T99's child. The next row mixes both kinds of depth: Deep stands at level
         // 60 and has 50 levels, reaching 109, though neither file alone passes a limit.
         auto files = TemplateChain(150);
         files["scenes/Bad.json"] = BadScene(R"({"instance": "T0"})");
         return files;
       }(),
       "templates/T99.json", "/object/children/0/instance", "nested more than 100 deep"},
      {"an instance whose template takes the tree past the depth limit",
       {{"templates/Deep.json", TemplateFile("Deep", ChildChain(50))},
        {"scenes/Bad.json", BadScene(ChildChain(60, R"({"instance": "Deep"})"))}},
       "scenes/Bad.json",
       ChainPointer("/objects/2", 60) + "/instance",
       "nested more than 100 deep"},
      // Numbers a float cannot hold.
      {"a float field beyond the float range",
       {{"scenes/Bad.json", BadScene(ProbeWith(R"("speed": 1e39)"))}},
       "scenes/Bad.json",
       kFields + "/speed",
       "float range"},
      {"a vector beyond the float range",
       {{"scenes/Bad.json", BadScene(ProbeWith(R"("offset": [0, -1e300, 0])"))}},
       "scenes/Bad.json",
       kFields + "/offset/1",
       "float range"},
      {"a position beyond the float range",
       {{"scenes/Bad.json", BadScene(R"({"name": "X", "position": [3.5e38, 0, 0]})")}},
       "scenes/Bad.json",
       "/objects/2/position/0",
       "float range"},
      {"an event argument beyond the float range",
       {{"scenes/Bad.json",
         BadScene(R"({"name": "X", "components": [{"class": "AudioSource"}, {"class": "Probe", "fields": {"onFire": [)"
                  R"({"target": "X", "component": "AudioSource", "operation": "SetVolume", "argument": 1e40}]}}]})")}},
       "scenes/Bad.json",
       "/objects/2/components/1/fields/onFire/0/argument",
       "float range"},
  };

  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Removes the folder itself, so that templates of one case cannot reach the next; Write
    // creates it again.
    fs::remove_all(folder);
    Write("build.json", R"({"scenes": ["Bad"]})");
    // Its Probe refers to its own root, so the good part of a bad scene holds a live reference
    // that has to be dropped as well.
    WriteTemplate("Good", R"({"name": "Good", "components": [{"class": "Probe", "fields": {"target": "Good"}}]})");
    for (const auto& [file, text] : c.files) Write(file, text);
    Open();
    ASSERT_TRUE(library);
    journal.clear();
    // Counted after Open, so the library's own work is not mistaken for something left behind by
    // the load.
    const std::size_t liveBefore = LiveObjects::LiveCount();

    ContentError error;
    std::vector<std::unique_ptr<SceneObject>> roots;
    auto scene = library->PrepareScene("Bad", error);
    // A case may fail at either stage: preparing reads and checks the files, building makes the
    // objects and resolves references. Build is skipped when preparing gave nothing, and both
    // report through the same error.
    bool built = scene && scene->Build(*engine, roots, error);

    EXPECT_FALSE(built);
    EXPECT_EQ(error.file, c.file);
    EXPECT_EQ(error.pointer, c.pointer);
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
    // Text joins the parts as file:pointer: message. With an empty pointer the two colons meet, as
    // in "scenes/Bad.json::".
    EXPECT_EQ(error.Text(), error.file + ":" + error.pointer + ": " + error.message);
    EXPECT_TRUE(roots.empty());
    EXPECT_EQ(LiveObjects::LiveCount(), liveBefore);
    // Nothing may wake in a load that fails, not even the good objects built ahead of the bad one;
    // otherwise game code would have run for a scene that never appeared.
    EXPECT_TRUE(journal.empty());
    // The template built for the good instance has to go too. The engine is shared by all cases,
    // so one left behind would also be found in the later passes.
    EXPECT_EQ(engine->FindTemplate("Good"), nullptr);
  }
}

TEST_F(ContentLoaderTest, FailedSceneLoadKeepsTheRunningScene) {
  Write("build.json", R"({"scenes": ["Main", "Bad"]})");
  WriteScene("Main", R"({"name": "Keeper", "components": [{"class": "Probe"}]})");
  // Reads and checks fine; fails only when built, on an unresolved reference.
  WriteScene("Bad", R"({"name": "X", "components": [{"class": "Probe", "fields": {"target": "Y"}}]})");
  Open();
  ASSERT_TRUE(engine->scenes().LoadScene("Main"));
  // Lets Keeper start now. Otherwise its Start would fall into the steps taken during the
  // asynchronous load and end up in the journal that must stay empty.
  engine->Step(1.0f / 60.0f);
  journal.clear();
  const std::size_t liveBefore = LiveObjects::LiveCount();
  LogCapture log;

  EXPECT_FALSE(engine->scenes().LoadScene("Bad"));
  EXPECT_TRUE(
      log.Contains("error: scene 'Bad' does not load: scenes/Bad.json:/objects/0/components/0/fields/target: "
                   "no top-level object 'Y' in the scene"))
      << (log.Lines().empty() ? "" : log.Lines().back());

  auto load = engine->scenes().LoadSceneAsync("Bad");
  ASSERT_TRUE(load);
  // The limit of 10 steps turns a load that never finishes into a failed check instead of a
  // hanging test.
  for (int i = 0; i < 10 && !load->isDone; ++i) engine->Step(1.0f / 60.0f);
  // A failed load still counts as done, so code that waits on isDone alone does end its wait and
  // has to look at `failed` as well.
  EXPECT_TRUE(load->isDone);
  EXPECT_TRUE(load->failed);

  EXPECT_EQ(engine->activeScene().name(), "Main");
  EXPECT_TRUE(engine->Find("Keeper"));
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(LiveObjects::LiveCount(), liveBefore);
}

TEST_F(ContentLoaderTest, OpenRejectsAMissingFolderOrABadBuildFile) {
  struct Case {
    const char* label;
    const char* build;  // nullptr: no build.json
    std::string file;
    std::string pointer;
    std::string message;
  };
  // Main.json exists in each of these cases, so the error has to come from the build file. "MAIN"
  // counts as a repeat because scene names are compared ignoring case, and "../Main" is refused as
  // a name before it can be used as a path.
  const std::vector<Case> cases = {
      {"no build file", nullptr, "build.json", "", "no such file"},
      {"bad JSON", R"({"scenes": ["Main",]})", "build.json", "", "invalid JSON"},
      {"unknown key", R"({"scenes": ["Main"], "scnes": []})", "build.json", "/scnes", "unknown key 'scnes'"},
      {"scenes not a list", R"({"scenes": "Main"})", "build.json", "/scenes", "expected a list"},
      {"empty build list", R"({"scenes": []})", "build.json", "/scenes", "at least one"},
      {"scene listed twice", R"({"scenes": ["Main", "MAIN"]})", "build.json", "/scenes/1", "listed twice"},
      {"scene without a file", R"({"scenes": ["Main", "Missing"]})", "build.json", "/scenes/1", "scenes/Missing.json"},
      {"path in a scene name", R"({"scenes": ["../Main"]})", "build.json", "/scenes/0", "scene name"},
      {"settings not an object", R"({"scenes": ["Main"], "settings": 3})", "build.json", "/settings",
       "expected an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove_all(folder);
    WriteScene("Main", "");
    if (c.build) Write("build.json", c.build);
    ContentError error;
    EXPECT_FALSE(ContentLibrary::Open(folder, registry, error));
    EXPECT_EQ(error.file, c.file);
    EXPECT_EQ(error.pointer, c.pointer);
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
  }

  ContentError missing;
  EXPECT_FALSE(ContentLibrary::Open(folder + "/nowhere", registry, missing));
  const std::string text = missing.Text();
  EXPECT_NE(text.find("no content folder"), std::string::npos) << text;

  Write("build.json", R"({"scenes": ["Main"]})");
  auto opened = ContentLibrary::Open(folder, registry, missing);
  ASSERT_TRUE(opened) << missing.Text();
  // Leaving out "settings" gives an empty object and not a null value, so callers can look up keys
  // in it either way.
  EXPECT_TRUE(opened->settings().is_object());
  EXPECT_TRUE(opened->settings().empty());
  EXPECT_EQ(opened->folder(), folder);

  // A scene whose file went away after Open fails cleanly too.
  fs::remove(fs::path(folder) / "scenes/Main.json");
  // Open found this file present, yet PrepareScene reports it missing: the scene is read from disk
  // when it is asked for, not kept from the time of opening.
  ContentError error;
  EXPECT_FALSE(opened->PrepareScene("Main", error));
  EXPECT_EQ(error.file, "scenes/Main.json");
  EXPECT_NE(error.message.find("no such file"), std::string::npos);
}

TEST_F(ContentLoaderTest, SettingsFilesJoinBuildSettingsByFileName) {
  Write("build.json", R"({"scenes": ["Main"], "settings": {"identifier": "com.example.check", "speed": 2}})");
  WriteScene("Main", "");
  Write("settings/ads.json", R"({"Appkey": "0000abcd"})");
  Write("settings/store.json", R"({"region": "eu"})");
  Write("settings/notes.txt", "not a settings file");
  // The reference points into the library held by the fixture, so it stays valid for the rest of
  // the test as long as Open is not called again.
  const json& settings = Open().settings();
  // A settings file appears under its name without the extension, beside the keys from build.json;
  // notes.txt has another extension and leaves no trace.
  EXPECT_EQ(settings, json::parse(R"({"identifier": "com.example.check", "speed": 2,
                                      "ads": {"Appkey": "0000abcd"}, "store": {"region": "eu"}})"));

  Application& application = engine->application();
  EXPECT_TRUE(application.settings().empty()) << "nothing until the front end hands them over";
  // Besides storing the settings, this takes the application's identifier from the "identifier"
  // key, as the last check shows.
  application.SetSettings(settings);
  EXPECT_EQ(application.settings()["ads"]["Appkey"], "0000abcd");
  EXPECT_EQ(application.identifier, "com.example.check");
}

TEST_F(ContentLoaderTest, BadSettingsFilesFailWithTheirFileNamed) {
  // Both nested strings must outlive `cases`, whose rows keep only the pointers that c_str()
  // returns.
  const std::string nested = NestedLists(200000);
  // Inside a setting, where the file is otherwise a good settings object.
  const std::string nestedSetting = R"({"deep": )" + nested + "}";
  struct Case {
    const char* label;
    const char* build;
    const char* adsFile;
    std::string file;
    std::string pointer;
    std::string message;
  };
  // A name set both in build.json and by a settings file is an error, not a silent override, and
  // the settings file is the one blamed. In the identifier rows ads.json is a plain {}, so that
  // the error can only come from build.json.
  const std::vector<Case> cases = {
      {"bad JSON", R"({"scenes": ["Main"]})", R"({"Appkey": })", "settings/ads.json", "", "invalid JSON"},
      {"not an object", R"({"scenes": ["Main"]})", R"(["0000abcd"])", "settings/ads.json", "", "expected an object"},
      {"also in build.json", R"({"scenes": ["Main"], "settings": {"ads": {}}})", "{}", "settings/ads.json", "",
       "has \"ads\" too"},
      {"identifier not a string", R"({"scenes": ["Main"], "settings": {"identifier": 7}})", "{}", "build.json",
       "/settings/identifier", "package identifier"},
      {"empty identifier", R"({"scenes": ["Main"], "settings": {"identifier": ""}})", "{}", "build.json",
       "/settings/identifier", "package identifier"},
      {"lists nested 200000 deep", R"({"scenes": ["Main"]})", nested.c_str(), "settings/ads.json",
       [] {
         std::string p;
         // The outermost list is level 1, so 128 steps inward name the list at level 129, the
         // first one past the limit.
         for (int i = 0; i < 128; ++i) p += "/0";
         return p;
       }(),
       "nested deeper than 128"},
      {"a setting of lists nested 200000 deep", R"({"scenes": ["Main"]})", nestedSetting.c_str(), "settings/ads.json",
       [] {
         std::string p = "/deep";
         // One step fewer than above: the enclosing object is level 1 and the "deep" list level 2,
         // so 127 more steps reach 129.
         for (int i = 0; i < 127; ++i) p += "/0";
         return p;
       }(),
       "nested deeper than 128"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove_all(folder);
    WriteScene("Main", "");
    Write("build.json", c.build);
    Write("settings/ads.json", c.adsFile);
    ContentError error;
    EXPECT_FALSE(ContentLibrary::Open(folder, registry, error));
    EXPECT_EQ(error.file, c.file);
    EXPECT_EQ(error.pointer, c.pointer);
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
  }
}

// Every "$ref" of the schema points at a definition inside it.
void ExpectRefsResolve(const json& schema, const json& node, const std::string& where) {
  // Walks the whole tree: `node` is the part being visited, `schema` stays the root in which
  // references are looked up, and `where` builds a readable path for failure messages. Plain
  // values end the recursion.
  if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it) {
      // A "$ref" whose value is not a string is walked like any other key, since it cannot be a
      // reference.
      if (it.key() == "$ref" && it->is_string()) {
        std::string ref = it->get<std::string>();
        // rfind with position 0 tests for a leading "#". The assertion leaves only this call when
        // it fails, so the callers go on with their remaining nodes.
        ASSERT_EQ(ref.rfind("#", 0), 0u) << where;
        // Dropping the "#" turns "#/$defs/color" into the JSON pointer "/$defs/color", which must
        // exist in the root.
        EXPECT_TRUE(schema.contains(json::json_pointer(ref.substr(1)))) << ref << " at " << where;
      } else {
        ExpectRefsResolve(schema, *it, where + "/" + it.key());
      }
    }
  } else if (node.is_array()) {
    for (std::size_t i = 0; i < node.size(); ++i) ExpectRefsResolve(schema, node[i], where + "/" + std::to_string(i));
  }
}

// The committed schema is the generator's output for the game's classes. Regenerate it with
// UPDATE_SCHEMA=1 when classes or fields change.
TEST(ContentSchema, CommittedFileMatchesTheRegistry) {
  ComponentRegistry registry;
  RegisterEngineClasses(registry);
  game::RegisterGameClasses(registry);
  json schema = ContentSchema(registry);
  // Compared byte for byte with the file on disk, so the indent of 2 and the final newline are
  // part of the format.
  std::string generated = schema.dump(2) + "\n";
  fs::path path = fs::path(CHECKPOINT_SOURCE_DIR) / "content/schema/content.schema.json";

  ExpectRefsResolve(schema, schema, "");
  EXPECT_EQ(schema["$defs"]["fields.Text"]["properties"]["color"]["$ref"], "#/$defs/color");
  // An object that takes the "else" branch must have a name, in step with the loader, which
  // rejects such an object with the message that it needs a "name".
  EXPECT_EQ(schema["$defs"]["object"]["else"]["required"], json::array({"name"}));

  const char* update = std::getenv("UPDATE_SCHEMA");
  // Only the exact value 1 writes the file. The comparison below still runs and reads back what
  // was written, so an update that could not be saved shows as a failure.
  if (update && std::string(update) == "1") {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << generated;
  }
  std::ifstream in(path, std::ios::binary);
  std::string committed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (committed != generated) {
    // Used for the message only. getline drops the line ends, so two texts that differ just in a
    // missing final newline give equal lists, and the failure then shows "(end of file)" on both
    // sides.
    auto lines = [](const std::string& text) {
      std::vector<std::string> out;
      std::istringstream in(text);
      for (std::string line; std::getline(in, line);) out.push_back(line);
      return out;
    };
    std::vector<std::string> a = lines(committed), b = lines(generated);
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    // Captures `i` by value, so it has to be created after the loop has found the first differing
    // line. An index past the end means that one text stopped before the other.
    auto at = [i](const std::vector<std::string>& v) { return i < v.size() ? "'" + v[i] + "'" : "(end of file)"; };
    ADD_FAILURE() << path << " is out of date from line " << i + 1 << " (committed: " << at(a)
                  << ", generated: " << at(b) << "); regenerate with UPDATE_SCHEMA=1 (see docs/content-format.md)";
  }
}

}  // namespace
}  // namespace engine
