/*
 * Runs GUI passes against a ScriptedGui and checks which panels draw, which button takes a
 * scripted press and what a pass survives. Each Panel notes itself in the fixture's journal and
 * then draws its button, so the journal gives the order of drawing and the ScriptedGui's list
 * gives what was drawn. A press has to be queued before the pass that is to deliver it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "platform/gui/GuiPass.h"
#include "platform/gui/IGuiHandler.h"
#include "platform/gui/ScriptedGui.h"

namespace enginetest {
namespace {

using engine::gui::GuiRect;
using ::testing::ElementsAre;

// A developer panel with one button; it notes the passes it draws in and the presses it gets.
class Panel : public engine::Component, public engine::gui::IGuiHandler {
 public:
  // OnGUI uses this without a check, so it must be set before the first pass; AddPanel does so.
  Journal* journal = nullptr;
  std::string label;
  std::function<void()> pressed;

  void OnGUI(engine::gui::IImmediateGui& gui) override {
    journal->push_back(label + ".OnGUI");
    // Button comes first in the condition so that it is drawn even when no callback is set. The
    // test of pressed guards the call, since calling an empty std::function throws.
    if (gui.Button(GuiRect{10, 20, 100, 30}, label) && pressed) pressed();
  }
};

class GuiPassTest : public EngineTest {
 protected:
  Panel& AddPanel(engine::SceneObject& object, const std::string& label) {
    auto* panel = object.AddComponent<Panel>();
    panel->journal = &journal;
    panel->label = label;
    return *panel;
  }
};

TEST_F(GuiPassTest, EveryEnabledPanelOnAnActiveObjectDrawsOncePerPass) {
  Panel& a = AddPanel(Stage("A"), "a");
  Panel& off = AddPanel(Stage("Off"), "off");
  off.SetEnabled(false);
  engine::SceneObject& sleeping = Stage("Sleeping");
  AddPanel(sleeping, "sleeping");
  sleeping.SetActive(false);
  engine::SceneObject& parent = Stage("Parent");
  LoadStaged();
  // This panel joins an object already loaded, and it still draws. With "off" disabled and
  // "sleeping" on an inactive object, two panels are left.
  AddPanel(Child(parent, "Child"), "child");

  engine::gui::ScriptedGui gui;
  EXPECT_EQ(engine::gui::RunGuiPass(engine, gui), 2);
  EXPECT_THAT(journal, ElementsAre("a.OnGUI", "child.OnGUI"));
  ASSERT_EQ(gui.buttons().size(), 2u);
  EXPECT_EQ(gui.buttons()[0].rect, (GuiRect{10, 20, 100, 30}));
  EXPECT_EQ(gui.buttons()[1].label, "child");
  (void)a;
}

TEST_F(GuiPassTest, APressReachesTheFirstButtonOfItsLabelOnce) {
  std::vector<std::string> presses;
  AddPanel(Stage("First"), "Go").pressed = [&] { presses.push_back("first"); };
  AddPanel(Stage("Second"), "Go").pressed = [&] { presses.push_back("second"); };
  LoadStaged();
  engine::gui::ScriptedGui gui;
  gui.Press("Go");
  engine::gui::RunGuiPass(engine, gui);
  EXPECT_FALSE(gui.pressPending());
  // The second pass shows that the press was used up: a leftover one would add another entry to
  // presses.
  engine::gui::RunGuiPass(engine, gui);
  EXPECT_THAT(presses, ElementsAre("first"));

  gui.Press("Stop");
  engine::gui::RunGuiPass(engine, gui);
  EXPECT_TRUE(gui.pressPending()) << "no button of that label: the press waits";
}

TEST_F(GuiPassTest, PanelsMayChangeTheSceneAndFailWithoutStoppingThePass) {
  CodeSceneSource source;
  source.Add("Next", [](engine::Engine&, auto&, std::string&) { return true; });
  engine.scenes().SetSource(&source);
  engine::SceneObject& a = Stage("A");
  AddPanel(a, "load").pressed = [&] { engine.scenes().LoadScene("Next"); };
  AddPanel(Stage("B"), "throw").pressed = [] { throw std::runtime_error("panel broke"); };
  AddPanel(Stage("C"), "last");
  LoadStaged();

  engine::gui::ScriptedGui gui;
  gui.Press("load");
  engine::gui::RunGuiPass(engine, gui);
  EXPECT_EQ(engine.activeScene().name(), "Test") << "the load waits for the next frame";
  // B's callback throws out of its OnGUI. The pass logs that under the object's name and goes on
  // to C, whose entry therefore ends the journal.
  gui.Press("throw");
  engine::gui::RunGuiPass(engine, gui);
  EXPECT_TRUE(log.Contains("OnGUI on 'B' failed: panel broke"));
  EXPECT_EQ(journal.back(), "last.OnGUI");
  Frames(1);
  EXPECT_EQ(engine.activeScene().name(), "Next");
}

}  // namespace
}  // namespace enginetest
