/*
 * Loads real scenes headless, steps enough frames for the models and solvers to act, then measures
 * where the characters' hands ended up. The central check takes a character and the object that
 * holds its StateIK, and compares bones of the loaded skeleton with the markers and pose roots
 * which that StateIK names. Start() must run first, as path lookups go through the session's
 * engine. Output is never cleared, so the final check for problems covers everything since the
 * start.
 */
#include <cmath>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "app/runner/GameSession.h"
#include "app/runner/ScenePathResolver.h"
#include "game/actors/StateIK.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ik/HandPoser.h"
#include "platform/ik/HumanoidBones.h"
#include "platform/render/ModelRenderer.h"

namespace runnertest {
namespace {

// The acting characters of the real content, played headless: their skinned models load, their
// solvers find the skeleton the model makes, and their hands end on the markers their actions name,
// with the fingers in the reference pose.
class CharacterContent : public ::testing::Test {
 protected:
  void Start(const std::string& scene) {
    runner::SessionOptions options;
    options.contentFolder = CHECKPOINT_SOURCE_DIR "/content";
    options.scene = scene;
    game = std::make_unique<runner::GameSession>(options, out, err);
    ASSERT_EQ(game->Start(), 0) << err.str();
  }

  engine::SceneObject& At(const std::string& path) {
    std::string error;
    engine::SceneObject* object = runner::ScenePathResolver(*game->engine()).Find(path, error);
    if (!object) throw std::runtime_error(error);
    return *object;
  }

  std::vector<std::string> Problems() const {
    std::vector<std::string> problems;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
      if (line.starts_with("warning:") || line.starts_with("error:")) problems.push_back(line);
    return problems;
  }

  // Every hand a StateIK on `character` (or below it, on `ikPath`) puts on a marker is within 2 cm
  // of it, and every poser it switched on holds its pose root's finger rotations.
  void ExpectHandsOnMarkers(const std::string& character, const std::string& ikPath) {
    SCOPED_TRACE(character);
    engine::SceneObject& root = At(character);
    auto* model = At(character + "/Body").GetComponent<engine::render::ModelRenderer>();
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->failed());
    // A model with no usable skeleton would make the bone lookups below fail with a less telling
    // message.
    EXPECT_GT(model->bones().size(), 30u);
    auto* ik = At(ikPath).GetComponent<game::StateIK>();
    ASSERT_NE(ik, nullptr);
    // A null marker or poser means that the StateIK does not use that hand in that way, and the
    // check is then skipped.
    struct Side {
      const char* hand;
      engine::SceneObject* marker;
      engine::HandPoser* poser;
      engine::SceneObject* poseRoot;
    } sides[] = {{"LeftHand", ik->LeftHand.Get(), ik->LeftHandPoser.Get(), ik->LeftHandPoseTransForm.Get()},
                 {"RightHand", ik->RightHand.Get(), ik->RightHandPoser.Get(), ik->RightHandPoseTransfrom.Get()}};
    int checked = 0;
    for (const Side& s : sides) {
      SCOPED_TRACE(s.hand);
      // Searched from the character, not from the StateIK's object, because the StateIK may sit on
      // a child that has no skeleton below it.
      engine::SceneObject* hand = engine::HumanoidBones::FindBelow(root, s.hand);
      ASSERT_NE(hand, nullptr);
      if (s.marker) {
        ++checked;
        EXPECT_LT(glm::distance(hand->transform().position(), s.marker->transform().position()), 0.02f);
      }
      if (s.poser) {
        ASSERT_NE(s.poseRoot, nullptr);
        EXPECT_TRUE(s.poser->enabled());
        // Cuts the four letters of "Hand": "LeftHand" has 8, so 4 remain and the bone becomes
        // "LeftThumb1". The pose root's bones are looked up without a side, as plain "Thumb1".
        const std::string side = std::string(s.hand).substr(0, std::string(s.hand).size() - 4);
        for (const char* finger : {"Thumb1", "Index2", "Little1"}) {
          engine::SceneObject* bone = engine::HumanoidBones::FindBelow(*hand, side + finger);
          engine::SceneObject* reference = engine::HumanoidBones::FindBelow(*s.poseRoot, finger);
          ASSERT_NE(bone, nullptr) << finger;
          ASSERT_NE(reference, nullptr) << finger;
          // Local rotations are compared, so it does not matter how the hand itself is turned.
          const float dot = glm::dot(bone->transform().localRotation, reference->transform().localRotation);
          // A quaternion and its negative are the same rotation, hence the absolute value. 0.9999
          // allows a difference of about 1.6 degrees.
          EXPECT_GT(std::abs(dot), 0.9999f) << finger;
        }
      }
    }
    // With both markers null the loop would pass without measuring a hand, so at least one is
    // required.
    EXPECT_GT(checked, 0) << "no hand marker to check";
  }

  std::ostringstream out;
  std::ostringstream err;
  std::unique_ptr<runner::GameSession> game;
};

TEST_F(CharacterContent, TheHallsAndTheStreetsCharactersHoldWhatTheyWorkWith) {
  Start("GamePlay");
  // Gives the solvers time to bring the hands to their markers before anything is measured.
  game->StepFrames(60);
  for (const char* character :
       {"Cleaner", "Porter", "SleepingTraveller", "Street/Traveller", "Street/Sweeper", "Street/Porter"})
    ExpectHandsOnMarkers(character, character);
  // The supervisor presses the console's button when a passenger steps into the scanner.
  ASSERT_EQ(game->RunScript("press.txt", "call Supervisor/Press ActionTrigger.SetAction\nstep 12"), 0) << out.str();
  // Here the two paths differ: the skeleton is below Supervisor, while the StateIK that was just
  // triggered sits on its Press child.
  ExpectHandsOnMarkers("Supervisor", "Supervisor/Press");
  EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

TEST_F(CharacterContent, TheCharactersSceneMovesThePortersHandOntoItsMarker) {
  Start("Characters");
  game->StepFrames(30);
  ExpectHandsOnMarkers("Porter", "Porter");
  engine::SceneObject* hand = engine::HumanoidBones::FindBelow(At("Porter"), "LeftHand");
  ASSERT_NE(hand, nullptr);
  // The check above trusts whichever marker the StateIK names; this one ties the left hand to the
  // scene's own Marker object, so a reference to something else would show.
  EXPECT_LT(glm::distance(hand->transform().position(), At("Marker").transform().position()), 0.02f);
  ExpectHandsOnMarkers("Cleaner", "Cleaner");
  EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace runnertest
