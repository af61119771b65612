// glTF models: the loader (engine axes, errors naming the file), the skeleton a ModelRenderer
// builds, the clips an Animator samples onto it, and the placeholder of a model that fails.
#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/actors/AnimationHooks.h"
#include "platform/animation/AnimationClasses.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorAssets.h"
#include "platform/animation/HookRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineClasses.h"
#include "platform/core/Log.h"
#include "platform/core/MemoryPreferenceStore.h"
#include "platform/model/GltfLoader.h"
#include "platform/model/ModelAssets.h"
#include "platform/render/Camera.h"
#include "platform/render/ModelRenderer.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/render/RenderClasses.h"
#include "platform/render/SceneRenderer.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// CHECKPOINT_SOURCE_DIR has to expand to a string literal, because it is joined to "/content" at
// compile time. Tests that use this path read the project's real models, so a change of content
// can fail them.
const fs::path kContent = CHECKPOINT_SOURCE_DIR "/content";

// A required subset, not the whole skeleton: of the right hand's fingers it asks for RightIndex2
// alone. Renaming a bone in the models means renaming it here too.
const char* const kBones[] = {"Hips",          "Spine",         "Chest",         "Neck",          "Head",
                              "LeftShoulder",  "LeftUpperArm",  "LeftLowerArm",  "LeftHand",      "LeftThumb1",
                              "LeftThumb2",    "LeftIndex1",    "LeftIndex2",    "LeftMiddle1",   "LeftMiddle2",
                              "LeftRing1",     "LeftRing2",     "LeftLittle1",   "LeftLittle2",   "RightShoulder",
                              "RightUpperArm", "RightLowerArm", "RightHand",     "RightIndex2",   "LeftUpperLeg",
                              "LeftLowerLeg",  "LeftFoot",      "RightUpperLeg", "RightLowerLeg", "RightFoot"};

// Column 3 of a glm matrix is its translation, which gives the node's origin in model space. The
// result of FindNode goes to NodeMatrix unchecked, so the name must be one the model has.
glm::vec3 ModelPosition(const model::ModelAsset& a, const char* node) {
  return glm::vec3(a.NodeMatrix(a.FindNode(node))[3]);
}

TEST(ModelLoaderTest, GeneratedCharactersShareTheSkeletonInTheEnginesAxes) {
  for (const char* name :
       {"PassengerMale", "PassengerMale2", "PassengerMale3", "PassengerMale4", "PassengerFemale", "PassengerFemale2",
        "PassengerFemale3", "PassengerFemale4", "Officer", "Supervisor", "Supervisor2"}) {
    // All the characters share one loop, so a failure has to carry the model's name to be of use.
    SCOPED_TRACE(name);
    ContentError error;
    auto a = model::LoadGltf(kContent, std::string("models/") + name + ".gltf", error);
    // The asset is dereferenced from here on, hence ASSERT. It leaves the whole test, so the
    // characters after a failed one are not looked at in that run.
    ASSERT_TRUE(a) << error.Text();
    ASSERT_TRUE(a->skin);
    EXPECT_LE(a->skin->joints.size(), static_cast<std::size_t>(model::kMaxJoints));
    for (const char* bone : kBones) EXPECT_GE(a->FindNode(bone), 0) << bone;
    // +x is the character's right in the engine; the file's left (+x in glTF) comes out at -x.
    EXPECT_LT(ModelPosition(*a, "LeftHand").x, -0.5f);
    // Checked together with the left hand: a loader that forgot to mirror x would swap the signs
    // of both and fail twice.
    EXPECT_GT(ModelPosition(*a, "RightHand").x, 0.5f);
    // Head high and foot near zero pin down that y points up and that the model stands on its
    // origin.
    EXPECT_GT(ModelPosition(*a, "Head").y, 1.4f);
    EXPECT_LT(ModelPosition(*a, "LeftFoot").y, 0.15f);
    // Bind pose: each joint's inverse bind matrix undoes its place in the model.
    int hand = a->FindNode("LeftHand");
    // joints[j] is a node index while j is the place in the skin, and inverseBind runs parallel to
    // joints. So the hand's node is searched for among the joints instead of being used as an
    // index itself.
    for (std::size_t j = 0; j < a->skin->joints.size(); ++j)
      if (a->skin->joints[j] == hand) {
        // The 1 in w lets the matrix's translation act on the point. A hand at (-0.7, 1.4, 0),
        // say, has to come out at (0, 0, 0), the joint's own origin.
        glm::vec4 origin = a->skin->inverseBind[j] * glm::vec4(ModelPosition(*a, "LeftHand"), 1.0f);
        EXPECT_NEAR(glm::length(glm::vec3(origin)), 0.0f, 1e-4f);
      }
    // primitives[0] is read next, so an empty list has to end the test here.
    ASSERT_FALSE(a->primitives.empty());
    EXPECT_TRUE(a->primitives[0].skinned);
    EXPECT_GT(a->boundsMax.y - a->boundsMin.y, 1.5f);  // a person, not a stub
  }
}

// Clips are found by name, so a clip that is renamed or dropped from the library fails here with
// its name in the message.
TEST(ModelLoaderTest, TheClipLibraryHasEveryClipTheGameNames) {
  ContentError error;
  auto clips = model::LoadGltf(kContent, "models/Humanoid-clips.gltf", error);
  ASSERT_TRUE(clips) << error.Text();
  for (const char* name : {"Idle", "Walk", "Run", "TurnLeft", "TurnRight", "Jump", "Fall", "Land", "LookAround", "Sit",
                           "Sleep", "Button", "Check", "Dive", "Drive", "Ride", "Talk", "Wave"}) {
    int i = clips->FindClip(name);
    // The index is cast to size_t below, where a negative "not found" would turn into a huge
    // subscript.
    ASSERT_GE(i, 0) << name;
    EXPECT_GT(clips->clips[static_cast<std::size_t>(i)].duration, 0.2f) << name;
    // More than ten channels rules out a clip that moves just a few bones.
    EXPECT_GT(clips->clips[static_cast<std::size_t>(i)].channels.size(), 10u) << name;
  }
  // No check of the index is needed for Walk or Jump here: both names are in the loop above, which
  // ends the test if one is absent.
  const auto& walk = clips->clips[static_cast<std::size_t>(clips->FindClip("Walk"))];
  ASSERT_TRUE(walk.rootVelocity);
  // Forward is +z, so a walk has to carry its root that way. The ASSERT before it guards the
  // dereference.
  EXPECT_GT(walk.rootVelocity->z, 1.0f);
  EXPECT_TRUE(walk.loop);
  EXPECT_FALSE(clips->clips[static_cast<std::size_t>(clips->FindClip("Jump"))].loop);
}

// A one-triangle model with a buffer file, written into a fresh folder and then broken per case.
class BrokenModelTest : public ::testing::Test {
 protected:
  // The process id in the folder name keeps test processes that run at the same time out of each
  // other's files. Within one process the path is the same for each test, which works because the
  // destructor removes the folder.
  BrokenModelTest() {
    folder = fs::temp_directory_path() / ("checkpoint-model-" + std::to_string(::getpid()));
    fs::create_directories(folder / "models");
    // Three corners of three floats: 9 x 4 = 36 bytes, the byteLength given in the document below.
    // The accessor's three VEC3 use all of it, so a larger count runs past the end.
    std::vector<float> data = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    std::ofstream(folder / "models/tri.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size() * sizeof(float)));
    doc = nlohmann::json::parse(R"({
      "asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
      "nodes": [{"name": "Tri", "mesh": 0}],
      "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}],
      "buffers": [{"uri": "tri.bin", "byteLength": 36}],
      "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}],
      "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                     "min": [0, 0, 0], "max": [1, 1, 0]}]})");
  }
  // The error_code overload reports a failure instead of throwing; an exception leaving a
  // destructor would end the test program.
  ~BrokenModelTest() override {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  // Writes the document over the same broken.gltf each time and loads it. The stream is a
  // temporary, so it is flushed and closed at the end of its statement, before the loader opens
  // the file. The error is returned and the model, or null, is left in loaded.
  ContentError Load(const nlohmann::json& j) {
    std::ofstream(folder / "models/broken.gltf") << j.dump();
    ContentError error;
    loaded = model::LoadGltf(folder, "models/broken.gltf", error);
    return error;
  }
  fs::path folder;
  // The intact document. The fault cases change a copy, so one fault does not leak into the next.
  nlohmann::json doc;
  std::shared_ptr<const model::ModelAsset> loaded;
};

// The control for the fault cases: if the untouched document did not load, their failures would
// prove nothing about the faults.
TEST_F(BrokenModelTest, TheIntactFixtureLoads) {
  ContentError error = Load(doc);
  ASSERT_TRUE(loaded) << error.Text();
  EXPECT_FLOAT_EQ(loaded->primitives[0].positions[1].x, -1.0f);  // mirrored into the engine's axes
}

TEST_F(BrokenModelTest, EachFaultGivesOneErrorNamingTheFile) {
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> breakIt;
    // Where in the document the error points, as a JSON pointer; an empty string means the case
    // does not check it.
    const char* pointer;
    const char* message;
  };
  // Each case makes one change to a good document. A count of 30, for example, asks for 30 x 12 =
  // 360 bytes of a 36-byte buffer.
  const Case cases[] = {
      {"missing buffer", [](nlohmann::json& j) { j["buffers"][0]["uri"] = "gone.bin"; }, "", "gone.bin"},
      {"accessor past its buffer", [](nlohmann::json& j) { j["accessors"][0]["count"] = 30; }, "/accessors/0",
       "outside its buffer"},
      {"accessor of the wrong type", [](nlohmann::json& j) { j["accessors"][0]["type"] = "VEC2"; }, "/accessors/0",
       "components"},
      {"no such accessor", [](nlohmann::json& j) { j["meshes"][0]["primitives"][0]["attributes"]["POSITION"] = 7; }, "",
       "accessor"},
      {"skin with too many joints",
       [](nlohmann::json& j) {
         // Node 0 is the triangle, so the pushed nodes get the indices 1, 2 and on, which the
         // joint list repeats. The loop makes kMaxJoints + 1 joints: 65 with the limit of 64, one
         // too many.
         for (int i = 1; i <= model::kMaxJoints + 1; ++i) {
           j["nodes"].push_back({{"name", "J" + std::to_string(i)}});
           j["skins"][0]["joints"].push_back(i);
         }
       },
       "/skins/0/joints", "more than the 64"},
      {"buffer outside the content folder", [](nlohmann::json& j) { j["buffers"][0]["uri"] = "../../etc/passwd"; }, "",
       "outside the content folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    nlohmann::json j = doc;
    c.breakIt(j);
    ContentError error = Load(j);
    // Load assigns the result each time, so this sees the present case and not a model left from
    // an earlier one.
    EXPECT_FALSE(loaded);
    EXPECT_EQ(error.file, "models/broken.gltf");
    if (*c.pointer) {
      EXPECT_EQ(error.pointer, c.pointer);
    }
    EXPECT_THAT(error.Text(), HasSubstr(c.message));
    EXPECT_EQ(error.Text().find('\n'), std::string::npos);  // one line
  }
}

// A character in an engine with the animation and model systems of the real content folder.
class CharacterTest : public ::testing::Test {
 protected:
  // The members below are constructed before this body runs, so the engine and the asset classes
  // already hold the registry and the hooks when these are filled. That is in time for the tests,
  // which make their characters later.
  CharacterTest() {
    RegisterEngineClasses(registry);
    render::RegisterRenderClasses(registry);
    RegisterAnimationClasses(registry);
    game::RegisterAnimationHooks(hooks);
  }
  SceneObject& Character(const std::string& model, const std::string& controller = "animators/Passenger.json") {
    // Fields first, as content sets them; the object wakes when it joins the scene.
    auto o = std::make_unique<SceneObject>(engine, "Walker");
    o->AddComponent<render::ModelRenderer>()->model = model;
    auto* animator = o->AddComponent<Animator>();
    animator->clips = "models/Humanoid-clips.gltf";
    animator->controller = controller;
    return *engine.Adopt(std::move(o));
  }
  // Where a bone is, in the character's own space.
  static glm::vec3 Local(SceneObject& root, const char* path) {
    // Undoing the root's transform leaves the bone's movement within the body, whatever the
    // character's own place. The path must exist, since the result of Find is dereferenced at
    // once.
    return root.transform().InverseTransformPoint(root.Find(path)->transform().position());
  }
  // Declaration order matters: the engine is given the addresses of registry and prefs, and the
  // systems after it refer to the engine and to animators. Destruction runs the other way, so
  // users go before what they use.
  LogCapture log;
  ComponentRegistry registry;
  HookRegistry hooks;
  MemoryPreferenceStore prefs;
  Engine engine{&registry, &prefs};
  AnimatorAssets animators{kContent, hooks};
  model::ModelAssets models{engine, kContent};
  AnimationSystem animation{engine, &animators};
};

TEST_F(CharacterTest, TheSkeletonBecomesChildObjectsThatTheWalkClipSwings) {
  SceneObject& walker = Character("models/PassengerMale.gltf");
  ASSERT_TRUE(walker.Find("Hips/Spine/Chest/Neck/Head"));
  ASSERT_TRUE(walker.Find("Hips/Spine/Chest/LeftShoulder/LeftUpperArm/LeftLowerArm/LeftHand/LeftIndex1/LeftIndex2"));
  ASSERT_TRUE(walker.Find("Hips/RightUpperLeg/RightLowerLeg/RightFoot"));
  const char* leftKnee = "Hips/LeftUpperLeg/LeftLowerLeg";
  const char* rightKnee = "Hips/RightUpperLeg/RightLowerLeg";
  // Read before the first Step, as the reference for both knees' swing along z.
  const glm::vec3 restKnee = Local(walker, leftKnee);

  // A quarter of the 1.1 s walk: one knee ahead of the hips, the other behind.
  const float quarter = 1.1f / 4.0f;
  // 0.275 s in 11 steps of 0.025 s. The 22 steps further down add 0.55 s, half a cycle, which
  // brings the walk to three quarters.
  for (int i = 0; i < 11; ++i) engine.Step(quarter / 11.0f);
  const Animator& animator = *walker.GetComponent<Animator>();
  EXPECT_EQ(animator.GetCurrentStateName(), "Walk");
  EXPECT_GT(animator.pose().boneCount(), 30u);
  const glm::vec3 left = Local(walker, leftKnee), right = Local(walker, rightKnee);
  EXPECT_GT(left.z, restKnee.z + 0.1f);
  EXPECT_LT(right.z, restKnee.z - 0.1f);
  EXPECT_LT(left.x, 0.0f);  // the left leg stays on the left
  // Half a cycle later the legs have changed places.
  for (int i = 0; i < 22; ++i) engine.Step(quarter / 11.0f);
  EXPECT_LT(Local(walker, leftKnee).z, restKnee.z - 0.1f);
  EXPECT_GT(Local(walker, rightKnee).z, restKnee.z + 0.1f);
}

TEST_F(CharacterTest, PosesAreTheSameForTheSameTimesAndCrossFadesBlendThem) {
  SceneObject& a = Character("models/PassengerFemale.gltf");
  SceneObject& b = Character("models/PassengerFemale.gltf");
  for (int i = 0; i < 20; ++i) engine.Step(1.0f / 60.0f);
  const char* wrist = "Hips/Spine/Chest/RightShoulder/RightUpperArm/RightLowerArm/RightHand";
  // Compared exactly, with no tolerance: two characters with the same model and controller,
  // stepped together, have to reach identical floats.
  EXPECT_EQ(Local(a, wrist), Local(b, wrist));

  // Into Idle: while the fade runs the hand lies between the two clips' places.
  glm::vec3 walking = Local(a, wrist);
  // Set on one of the two characters. The single step after it lets the transition begin; the 60
  // steps after that, one second, outlast the fade.
  a.GetComponent<Animator>()->SetBool("Idle", true);
  engine.Step(1.0f / 60.0f);
  ASSERT_TRUE(a.GetComponent<Animator>()->IsInTransition());
  for (int i = 0; i < 60; ++i) engine.Step(1.0f / 60.0f);
  EXPECT_EQ(a.GetComponent<Animator>()->GetCurrentStateName(), "Idle");
  EXPECT_GT(glm::length(Local(a, wrist) - walking), 0.01f);
}

TEST_F(CharacterTest, TheRendererGetsTheSkinAndAFailedModelShowsAPlaceholder) {
  SceneObject& walker = Character("models/Officer.gltf", "animators/Officer.json");
  Character("models/Missing.gltf");
  Character("models/Missing.gltf");
  SceneObject& eye = *engine.CreateObject("Main Camera");
  eye.SetTag("MainCamera");
  eye.AddComponent<render::Camera>();
  eye.transform().localPosition = {0, 1.5f, -5};
  render::RecordingRenderer recorder;
  // Made before the Step, because the frame drawn during that step is what the recorder is asked
  // about afterwards.
  render::SceneRenderer renderer{engine, recorder};
  engine.Step(1.0f / 60.0f);

  // The two characters without a model file must not appear here; they are counted among the
  // meshes below.
  ASSERT_EQ(recorder.models.size(), 1u);
  const auto& drawn = recorder.models[0];
  EXPECT_EQ(drawn.file, "models/Officer.gltf");
  ASSERT_EQ(drawn.skin.size(), walker.GetComponent<render::ModelRenderer>()->asset()->skin->joints.size());
  // A joint's skin matrix takes its bind-pose place to where the bone is now.
  glm::vec3 head = walker.Find("Hips/Spine/Chest/Neck/Head")->transform().position();
  const auto* asset = walker.GetComponent<render::ModelRenderer>()->asset();
  int headNode = asset->FindNode("Head");
  for (std::size_t j = 0; j < asset->skin->joints.size(); ++j)
    if (asset->skin->joints[j] == headNode) {
      glm::vec3 bind = glm::vec3(asset->NodeMatrix(headNode)[3]);
      // The matrix first undoes the bind pose and then applies the bone's present place, so the
      // bind position of the head has to land on the head object's position.
      EXPECT_NEAR(glm::length(glm::vec3(drawn.skin[j] * glm::vec4(bind, 1.0f)) - head), 0.0f, 1e-4f);
    }
  int placeholders = 0;
  for (const auto& m : recorder.meshes)
    if (m.draw.shape == render::MeshShape::Capsule && m.draw.color.b == render::ModelRenderer::kPlaceholderColor.b &&
        m.draw.color.g == render::ModelRenderer::kPlaceholderColor.g)
      ++placeholders;
  EXPECT_EQ(placeholders, 2);
  EXPECT_EQ(log.Count("models/Missing.gltf"), 1);  // once per path, however many use it
}

}  // namespace
}  // namespace engine
