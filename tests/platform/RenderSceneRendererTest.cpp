/*
 * Tests what the scene renderer sends to its backend, using a recording backend in place of a real
 * one. A test builds objects, runs frames through the engine, which calls the renderer, and then
 * reads the recorder. The recorded draws are those of the latest frame, while the frame counters
 * keep adding up. World objects need a main camera to be drawn; UI widgets don't, and they come
 * out canvas by canvas in sorting order.
 */
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationMarkers.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiClasses.h"

namespace enginetest {
namespace {

using engine::SceneObject;
using engine::render::MeshRenderer;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The layer that gets its own cull distance in these tests; other meshes stay on layer 0.
constexpr int kPropsLayer = 8;

class RenderSceneRendererTest : public EngineTest {
 protected:
  RenderSceneRendererTest() { engine::ui::RegisterUiClasses(registry); }

  MeshRenderer& Mesh(const std::string& name, glm::vec3 at, int layer = 0) {
    SceneObject& o = *engine.CreateObject(name);
    o.transform().localPosition = at;
    o.SetLayer(layer);
    return *o.AddComponent<MeshRenderer>();
  }
  engine::render::Camera& MainCamera() {
    SceneObject& o = *engine.CreateObject("Main Camera");  // at the origin, looking along +z
    o.SetTag("MainCamera");
    return *o.AddComponent<engine::render::Camera>();
  }

  // Declared before the renderer that refers to it, so it is built first and destroyed last.
  engine::render::RecordingRenderer recorder;
  engine::render::SceneRenderer renderer{engine, recorder};
};

TEST_F(RenderSceneRendererTest, MeshesBeyondTheirLayersCullDistanceAreNotDrawn) {
  engine::render::Camera& camera = MainCamera();
  // Limits only this layer: the prop 20 away is dropped, while the wall 20 away on layer 0 is
  // drawn.
  camera.layerCullDistances[kPropsLayer] = 10;
  Mesh("NearProp", {0, 0, 5}, kPropsLayer);
  Mesh("FarProp", {0, 20, 0}, kPropsLayer);  // distance counts in every direction
  Mesh("FarWall", {0, 0, 20});
  // Just past the default farClip of 1000, which bounds layers without a distance of their own.
  Mesh("BeyondFarClip", {0, 0, 1001});
  Mesh("Disabled", {0, 0, 1}).SetEnabled(false);
  Mesh("Inactive", {0, 0, 1}).sceneObject().SetActive(false);
  Frames(1);
  EXPECT_EQ(recorder.framesBegun, 1);
  EXPECT_EQ(recorder.framesEnded, 1);
  EXPECT_THAT(recorder.MeshObjects(), ElementsAre("NearProp", "FarWall"));
  EXPECT_NEAR(recorder.meshes[0].draw.distance, 5, 1e-5);
  EXPECT_EQ(recorder.meshes[0].draw.layer, kPropsLayer);

  camera.layerCullDistances[kPropsLayer] = 0;
  Frames(1);
  // "FarProp" stands straight above the camera, outside its view, and is still sent: the test
  // expects selection by distance, not by view angle.
  EXPECT_THAT(recorder.MeshObjects(), ElementsAre("NearProp", "FarProp", "FarWall")) << "0 draws out to farClip";
}

TEST_F(RenderSceneRendererTest, FrameCarriesTheCameraLightsAndShapes) {
  MainCamera().backgroundColor = engine::Color::Black();
  SceneObject& sun = *engine.CreateObject("Sun");
  // Turning 90 degrees about x takes forward from +z to -y, which the recorded light direction
  // must show.
  sun.transform().SetEulerAngles({90, 0, 0});  // pointing down
  sun.AddComponent<engine::render::Light>()->intensity = 0.5f;
  MeshRenderer& box = Mesh("Crate", {0, 0, 4});
  box.shape = engine::render::MeshShape::Cylinder;
  box.size = {2, 1, 1};
  box.texture = "crate";
  auto* sprite = engine.CreateObject("Icon")->AddComponent<engine::render::SpriteRenderer>();
  sprite->sprite = "icon";
  Frames(1);

  ASSERT_TRUE(recorder.frame.hasCamera);
  EXPECT_EQ(recorder.frame.backgroundColor, engine::Color::Black());
  ASSERT_EQ(recorder.lights.size(), 1u);
  EXPECT_NEAR(recorder.lights[0].direction.y, -1, 1e-5);
  EXPECT_EQ(recorder.lights[0].intensity, 0.5f);
  ASSERT_EQ(recorder.meshes.size(), 1u);
  EXPECT_EQ(recorder.meshes[0].draw.shape, engine::render::MeshShape::Cylinder);
  EXPECT_EQ(recorder.meshes[0].texture, "crate");
  // The unit shape reaches 0.5 from its centre. Scaled by (2, 1, 1), the corner is (1, 0.5, 0.5),
  // and moved by (0, 0, 4) it is (1, 0.5, 4.5). These values are exact in float, so they can be
  // compared without a tolerance.
  glm::vec4 corner = recorder.meshes[0].draw.model * glm::vec4(0.5f, 0.5f, 0.5f, 1);
  EXPECT_EQ(glm::vec3(corner), glm::vec3(1, 0.5f, 4.5f)) << "the unit shape scaled by size, at the object";
  ASSERT_EQ(recorder.sprites.size(), 1u);
  EXPECT_EQ(recorder.sprites[0].sprite, "icon");
}

TEST_F(RenderSceneRendererTest, WidgetsGoOutInDrawOrderWithGroupAlphaAndWithoutACamera) {
  SceneObject& popup = *engine.CreateObject("Popup");
  // Created before the HUD but with a higher sorting order, so it must come out after it; creation
  // order alone would put it first.
  popup.AddComponent<engine::ui::Canvas>()->sortingOrder = 2;
  popup.AddComponent<engine::ui::CanvasGroup>()->SetAlpha(0.5f);
  SceneObject& dialog = Child(popup, "Dialog");
  dialog.AddComponent<engine::ui::Image>()->color = {1, 0, 0, 0.5f};
  SceneObject& hud = *engine.CreateObject("HUD");
  hud.AddComponent<engine::ui::Canvas>();
  auto* cash = Child(hud, "Cash").AddComponent<engine::ui::Text>();
  cash->text = "$ 120";
  auto* bar = Child(hud, "Bar").AddComponent<engine::ui::Image>();
  bar->SetFillAmount(0.25f);
  bar->fillMethod = engine::ui::FillMethod::Radial360;
  // A disabled widget must leave no entry at all, or the list of three below would not match.
  Child(hud, "Off").AddComponent<engine::ui::Image>()->SetEnabled(false);
  Mesh("Crate", {0, 0, 4});
  Frames(1);

  EXPECT_FALSE(recorder.frame.hasCamera);
  EXPECT_THAT(recorder.meshes, IsEmpty()) << "nothing in the world is seen without a camera";
  EXPECT_THAT(recorder.WidgetObjects(), ElementsAre("HUD/Cash", "HUD/Bar", "Popup/Dialog"));
  EXPECT_EQ(recorder.widgets[0].draw.kind, engine::render::UiDraw::Kind::Text);
  EXPECT_EQ(recorder.widgets[0].text, "$ 120");
  EXPECT_EQ(recorder.widgets[1].draw.fillAmount, 0.25f);
  EXPECT_EQ(recorder.widgets[1].draw.fillMethod, engine::ui::FillMethod::Radial360);
  // The group's alpha multiplies the image's own: 0.5 * 0.5 = 0.25, with red, green and blue
  // unchanged.
  EXPECT_EQ(recorder.widgets[2].draw.color, (engine::Color{1, 0, 0, 0.25f}));
  EXPECT_EQ(recorder.widgets[2].draw.sortingOrder, 2);
  // The image was given no size or anchors, so it covers the whole 1920 by 1080 canvas.
  EXPECT_EQ(recorder.widgets[2].draw.rect.max, glm::vec2(1920, 1080)) << "fills its canvas";
}

TEST_F(RenderSceneRendererTest, StopsDrawingOnceDestroyed) {
  {
    engine::render::RecordingRenderer other;
    // Two renderers can serve one engine, and the first frame reaches both. The destructor must
    // detach this one, or the frame after the block would call an object that no longer exists.
    engine::render::SceneRenderer second(engine, other);
    Frames(1);
    EXPECT_EQ(other.framesEnded, 1);
  }
  Frames(1);  // the destroyed renderer is no longer called
  // The count covers both frames, so the fixture's renderer went on working after the other one
  // left.
  EXPECT_EQ(recorder.framesEnded, 2);
}

TEST_F(RenderSceneRendererTest, NavigationMarkersDrawRightAfterTheirCanvasWidgets) {
  // The markers need a camera to place their targets. This one stands at the origin facing +z,
  // which puts one target straight ahead and the other straight behind.
  MainCamera();
  SceneObject& hud = *engine.CreateObject("HUD");
  hud.AddComponent<engine::ui::Canvas>();
  Child(hud, "Cash").AddComponent<engine::ui::Text>()->alignment = engine::ui::TextAnchor::UpperLeft;
  auto* markers = Child(hud, "Markers").AddComponent<engine::ui::NavigationMarkers>();
  markers->markerSize = 40;
  markers->color = {0, 1, 0, 1};
  SceneObject& ahead = *engine.CreateObject("Ahead");
  ahead.transform().localPosition = {0, 0, 10};
  SceneObject& behind = *engine.CreateObject("Behind");
  behind.transform().localPosition = {0, 0, -10};
  markers->AddTarget(&ahead);
  markers->AddTarget(&behind);
  SceneObject& popup = *engine.CreateObject("Popup");
  popup.AddComponent<engine::ui::Canvas>()->sortingOrder = 1;
  Child(popup, "Dialog").AddComponent<engine::ui::Image>();
  Frames(1);

  using Kind = engine::render::UiDraw::Kind;
  // One markers component gives a draw per target, in the order they were added, so its name
  // appears twice.
  ASSERT_THAT(recorder.WidgetObjects(), ElementsAre("HUD/Cash", "HUD/Markers", "HUD/Markers", "Popup/Dialog"))
      << "the HUD's markers stay under the popup canvas";
  EXPECT_EQ(recorder.widgets[0].draw.alignment, engine::ui::TextAnchor::UpperLeft);
  const auto& front = recorder.widgets[1].draw;
  EXPECT_EQ(front.kind, Kind::Marker);
  EXPECT_TRUE(front.markerOnScreen);
  // A target straight ahead is centred on the 1920 by 1080 canvas, and with markerSize 40 its
  // marker spans 940 to 980 by 520 to 560.
  EXPECT_EQ(front.rect.center(), glm::vec2(960, 540));
  EXPECT_EQ(front.rect.size(), glm::vec2(40, 40));
  EXPECT_EQ(front.color, (engine::Color{0, 1, 0, 1}));
  EXPECT_NEAR(front.markerDistance, 10, 1e-4);
  const auto& back = recorder.widgets[2].draw;
  EXPECT_FALSE(back.markerOnScreen);
  EXPECT_NEAR(back.markerAngle, -90, 1e-3) << "straight behind points down";

  // With the popup out of the way, anything still recorded must come from the HUD.
  popup.SetActive(false);
  hud.GetComponent<engine::ui::Canvas>()->SetEnabled(false);
  Frames(1);
  EXPECT_THAT(recorder.widgets, IsEmpty()) << "a disabled canvas hides its markers too";
  hud.GetComponent<engine::ui::Canvas>()->SetEnabled(true);
  // The reverse case: the canvas is back on and only the markers are off, so the text beside them
  // must still be drawn.
  markers->SetEnabled(false);
  Frames(1);
  EXPECT_THAT(recorder.WidgetObjects(), ElementsAre("HUD/Cash"));
}

}  // namespace
}  // namespace enginetest
