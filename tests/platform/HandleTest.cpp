/*
 * Shows when a Handle stops resolving, ending its target's life in several ways: a queued Destroy,
 * an owner dropping a detached object, a scene replacement and the end of a whole engine. A handle
 * carries an id with a slot index and can be asked after its target is gone, whereas the raw
 * pointers kept beside it may then only be compared. The last test covers slots being used again
 * by another engine.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Fixtures.h"

namespace enginetest {
namespace {

using engine::Component;
using engine::Handle;
using engine::SceneObject;

using HandleTest = EngineTest;

TEST_F(HandleTest, ObjectAndComponentHandlesEmptyOnceDestroyed) {
  SceneObject* parent = engine.CreateObject("Parent");
  SceneObject& child = Child(*parent, "Child");
  Holder* onParent = parent->AddComponent<Holder>();
  Holder* onChild = child.AddComponent<Holder>();
  Handle<SceneObject> parentHandle(parent), childHandle(&child);
  Handle<Holder> parentHolder(onParent), childHolder(onChild);
  // Made from the derived handle, it must name the same component and empty together with it.
  Handle<Component> asBase(childHolder);

  engine.Destroy(onParent);
  Frames(1);
  EXPECT_FALSE(parentHolder.Alive());
  EXPECT_TRUE(parentHandle.Alive()) << "destroying a component leaves its object";
  EXPECT_EQ(childHolder.Get(), onChild);
  EXPECT_EQ(asBase.Get(), onChild);

  // Only the parent is destroyed; the child and the component on it have to go with it.
  engine.Destroy(parent);
  EXPECT_TRUE(parentHandle.Alive()) << "destruction waits for the end of the frame";
  Frames(1);
  for (bool alive : {parentHandle.Alive(), childHandle.Alive(), childHolder.Alive(), asBase.Alive()})
    EXPECT_FALSE(alive);
  EXPECT_EQ(childHandle.Get(), nullptr);
  // Called by name to look at the pointer it yields without dereferencing it.
  EXPECT_EQ(childHolder.operator->(), nullptr);
  EXPECT_FALSE(Handle<SceneObject>().Alive());
  EXPECT_FALSE(Handle<SceneObject>(nullptr).Alive());
}

TEST_F(HandleTest, HandleOfADetachedObjectEmptiesWhenItsOwnerDropsIt) {
  auto detached = std::make_unique<SceneObject>(engine, "Loose");
  Handle<SceneObject> handle(detached.get());
  Handle<Holder> component(detached->AddComponent<Holder>());
  EXPECT_TRUE(handle.Alive());
  // The object never entered a scene, so the unique_ptr is its sole owner and the handles empty at
  // once, with no frame in between.
  detached.reset();
  EXPECT_FALSE(handle.Alive());
  EXPECT_FALSE(component.Alive());
}

TEST_F(HandleTest, SceneReplacementEmptiesHandlesIntoTheOldScene) {
  SceneObject* old = engine.CreateObject("Old");
  Handle<SceneObject> oldHandle(old);
  Handle<Holder> oldHolder(old->AddComponent<Holder>());
  SceneObject* kept = engine.CreateObject("Kept");
  // Must come before the replacement, which destroys what is still in the active scene without
  // waiting for a frame.
  engine.DontDestroyOnLoad(kept);
  Handle<SceneObject> keptHandle(kept);

  std::vector<std::unique_ptr<SceneObject>> roots;
  roots.push_back(std::make_unique<SceneObject>(engine, "New"));
  engine.ReplaceActiveScene("Next", 1, std::move(roots));
  EXPECT_FALSE(oldHandle.Alive());
  EXPECT_FALSE(oldHolder.Alive());
  EXPECT_EQ(keptHandle.Get(), kept);
}

TEST_F(HandleTest, HandleFromAGoneEngineNeverResolvesInAnotherEngine) {
  // Declared outside the inner scope so that the handles outlive the engine they came from.
  Handle<SceneObject> stale;
  Handle<Holder> staleComponent;
  {
    engine::Engine first(&registry);
    SceneObject* object = first.CreateObject("First");
    stale = Handle<SceneObject>(object);
    staleComponent = Handle<Holder>(object->AddComponent<Holder>());
  }
  EXPECT_FALSE(stale.Alive());
  EXPECT_FALSE(staleComponent.Alive());

  engine::Engine second(&registry);
  bool objectSlotReused = false, componentSlotReused = false;
  // Creates objects until both old slot indices have turned up again. A new object or a new
  // component may land on either index, so both are compared with each. The handles are asked in
  // every round, including the one where an index matches and only the rest of the id can tell old
  // from new. The limit of 1000 ends the loop if reuse never happens.
  for (int i = 0; i < 1000 && !(objectSlotReused && componentSlotReused); ++i) {
    SceneObject* object = second.CreateObject("Second");
    Holder* holder = object->AddComponent<Holder>();
    objectSlotReused = objectSlotReused || object->handleId().index == stale.id().index ||
                       holder->handleId().index == stale.id().index;
    componentSlotReused = componentSlotReused || object->handleId().index == staleComponent.id().index ||
                          holder->handleId().index == staleComponent.id().index;
    EXPECT_EQ(stale.Get(), nullptr);
    EXPECT_EQ(staleComponent.Get(), nullptr);
  }
  EXPECT_TRUE(objectSlotReused && componentSlotReused) << "the test must exercise slot reuse";
}

}  // namespace
}  // namespace enginetest
