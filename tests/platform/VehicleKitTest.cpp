/*
 * Drives the fixture's car and bike through seconds of simulated time and checks what a player
 * would notice: speed, heading, lean, coming to rest, getting upright again. A test writes axes
 * and buttons into the shared `controls`, steps the world with Seconds(), then reads the
 * controller and its transform. Control values persist until overwritten, so each phase has to
 * clear what the last one set. The bounds are mostly loose ranges rather than exact figures,
 * leaving room for tuning the vehicles.
 */
#include <algorithm>
#include <cmath>

#include "VehicleFixture.h"
#include "platform/core/SceneObject.h"

namespace enginetest {
namespace {

using engine::vehicles::CarController;
using engine::vehicles::MotorbikeController;

class VehicleKitTest : public VehicleTest {};

TEST_F(VehicleKitTest, FullThrottleOnFlatGroundGainsSpeedAndStaysUpright) {
  CarController& car = Car();
  Seconds(1);  // settles on its springs
  EXPECT_TRUE(car.ready());
  EXPECT_EQ(car.raycastVehicle()->groundedWheels(), 4);
  EXPECT_NEAR(car.forwardSpeed(), 0, 0.05f);

  controls.axes["Vertical"] = 1;
  float last = 0;
  for (int second = 0; second < 5; ++second) {
    Seconds(1);
    EXPECT_GT(car.forwardSpeed(), last + 0.5f) << "second " << second;
    last = car.forwardSpeed();
    EXPECT_GT(car.transform().up().y, 0.98f);
  }
  // Five gains of just over 0.5 would only prove a speed of 2.5, so this asks separately for real
  // acceleration.
  EXPECT_GT(last, 12);
  EXPECT_LT(last, car.topSpeed);
  glm::vec3 at = car.transform().position();
  EXPECT_GT(at.z, 30);
  EXPECT_NEAR(at.x, 0, 0.5f);
  EXPECT_NEAR(at.y, 0.6f, 0.2f);
  EXPECT_FALSE(log.Contains("warning"));
}

TEST_F(VehicleKitTest, SteeringTurnsTheCarTheWayItIsSteered) {
  // Multiplying by `steer` lets one bound serve both directions: a heading of -40 for the left
  // turn becomes 40, which passes the check for more than 30.
  for (float steer : {1.0f, -1.0f}) {
    CarController& car = Car(steer > 0 ? "Right" : "Left", {steer * 50, 0.6f, 0});
    controls.axes["Vertical"] = 0.5f;
    // On the second pass the axis still holds the first pass's steering; without this reset the
    // new car would not set off straight.
    controls.axes["Horizontal"] = 0;
    Seconds(2);
    EXPECT_NEAR(Heading(car), 0, 2);
    controls.axes["Horizontal"] = steer;
    Seconds(2);
    EXPECT_GT(Heading(car) * steer, 30) << "steer " << steer;
    EXPECT_GT(car.steering() * steer, 10);
    EXPECT_GT(car.transform().up().y, 0.95f);
    // Both cars live in one world and read the same controls. Without a driver this one ignores
    // them, so it does not drive on while the next car, 100 units away, is tested.
    car.StopDriving();
    Seconds(3);
  }
}

TEST_F(VehicleKitTest, BrakingStopsTheCarAndBackwardThrottleReverses) {
  CarController& car = Car();
  controls.axes["Vertical"] = 1;
  Seconds(4);
  ASSERT_GT(car.forwardSpeed(), 10);
  controls.axes["Vertical"] = 0;
  controls.buttons["Brake"] = true;
  // Taken before the first braked step, so the difference below is the whole braking distance.
  float from = car.transform().position().z;
  Seconds(3);
  EXPECT_NEAR(car.forwardSpeed(), 0, 0.1f);
  float stoppedAt = car.transform().position().z;
  EXPECT_GT(stoppedAt - from, 3);  // it brakes, it does not stop dead
  Seconds(1);
  EXPECT_NEAR(car.transform().position().z, stoppedAt, 0.05f);

  controls.buttons["Brake"] = false;
  controls.axes["Vertical"] = -1;  // backward from a standstill: reverse
  Seconds(2);
  EXPECT_LT(car.forwardSpeed(), -2);
  // Reversing gives a negative speed, so the limit is a lower bound, with 0.5 allowed for
  // overshoot.
  EXPECT_GE(car.forwardSpeed(), -car.reverseSpeed - 0.5f);
}

TEST_F(VehicleKitTest, AParkedCarHoldsItsBrakesAndADriverlessOneIgnoresControls) {
  CarController& car = Car();
  // Car() already starts driving, so the driver has to be taken out before the throttle is set.
  car.StopDriving();
  controls.axes["Vertical"] = 1;
  Seconds(2);
  EXPECT_NEAR(car.transform().position().z, 0, 0.05f);
  car.StartDriving();
  Seconds(1);
  EXPECT_GT(car.forwardSpeed(), 1);
}

TEST_F(VehicleKitTest, TheHandbrakeSlowsTheCarAndItsRearWheelsSlideInATurn) {
  CarController& car = Car();
  controls.axes["Vertical"] = 1;
  Seconds(3);
  float speed = car.forwardSpeed();
  controls.axes["Vertical"] = 0;
  controls.axes["Horizontal"] = 1;
  controls.buttons["Handbrake"] = true;
  Seconds(0.5f);
  EXPECT_LT(car.forwardSpeed(), speed - 1);
  const auto& wheels = car.raycastVehicle()->wheels();
  // A skid of 1 is full grip and less is sliding. The smaller rear value being below 1 means at
  // least one rear wheel slides; the smaller front value being exactly 1 means neither front wheel
  // does. The indices rely on the wheels being listed in the order Car() adds them.
  EXPECT_LT(std::min(wheels[2].skid, wheels[3].skid), 1);  // the rear slides
  EXPECT_EQ(std::min(wheels[0].skid, wheels[1].skid), 1);  // the front grips
  EXPECT_GT(car.transform().up().y, 0.9f);
}

TEST_F(VehicleKitTest, ACarOnItsRoofRightsItself) {
  CarController& car = Car("Car", {0, 2, 0});
  car.transform().SetRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 0, 1)));
  car.rightAfterSeconds = 2;
  // Still short of the 2 seconds set above, so the car must be upside down here; the next 3
  // seconds take it well past that delay and leave time to settle.
  Seconds(1.5f);
  EXPECT_LT(car.transform().up().y, 0);
  Seconds(3);
  EXPECT_GT(car.transform().up().y, 0.95f);
  EXPECT_NEAR(car.transform().position().y, 0.6f, 0.15f);  // back on its wheels
}

TEST_F(VehicleKitTest, RebuildingTheChassisBodyKeepsTheCarDriving) {
  CarController& car = Car();
  controls.axes["Vertical"] = 1;
  Seconds(1);
  float speed = car.forwardSpeed();
  // A second collider rebuilds the body; the vehicle moves onto the new one.
  Box(car.sceneObject(), {1.6f, 0.4f, 1.0f}).center = {0, 0.8f, -0.5f};
  Seconds(1);
  // Beating the speed from before the rebuild shows that the motion was kept, not only that the
  // car can set off again.
  EXPECT_GT(car.forwardSpeed(), speed);
  auto* body = car.sceneObject().GetComponent<engine::Rigidbody>();
  body->SetEnabled(false);
  Seconds(0.2f);
  EXPECT_FALSE(car.ready());
  // Throttle and driver are untouched, so the car must pick up again by itself, with no second
  // StartDriving().
  body->SetEnabled(true);
  Seconds(1);
  EXPECT_TRUE(car.ready());
  EXPECT_GT(car.forwardSpeed(), 1);
}

TEST_F(VehicleKitTest, TheBikeLeansIntoATurnAndStaysUp) {
  MotorbikeController& bike = Bike();
  controls.axes["Vertical"] = 0.6f;
  Seconds(3);
  ASSERT_GT(bike.forwardSpeed(), 6);
  EXPECT_NEAR(bike.lean(), 0, 1);
  for (float steer : {0.5f, -0.5f}) {
    controls.axes["Horizontal"] = steer;
    // The second turn begins at whatever heading the first one left, so only the change counts.
    // Heading() wraps at 180 degrees, so the difference is meaningful only while the turns stay
    // short of that.
    float heading = Heading(bike);
    Seconds(1.5f);
    EXPECT_GT(bike.lean() * steer, 10) << "steer " << steer;
    EXPECT_LE(std::abs(bike.lean()), bike.maxLeanAngle);
    EXPECT_GT((Heading(bike) - heading) * steer, 20);
    // The frame and rider lean: their up tilts to the inside of the turn.
    glm::vec3 frameUp = bike.leanRoot.Get()->transform().up();
    // The dot product is the sine of the tilt: 10 degrees gives about 0.17, just over the bound.
    EXPECT_GT(glm::dot(frameUp, bike.transform().right()) * steer, 0.15f);
    EXPECT_GT(bike.transform().up().y, 0.97f);  // the body itself stays level
    EXPECT_FALSE(bike.crashed());
  }
  controls.axes["Horizontal"] = 0;
  Seconds(2);
  EXPECT_NEAR(bike.lean(), 0, 2);
}

TEST_F(VehicleKitTest, ABikeFallsInAHardCrashAndStandsUpAgain) {
  // One unit thick around z = 20, so the bike meets its near face at z = 19.5.
  Box(Make("Wall", {0, 1, 20}), {10, 2, 1});
  MotorbikeController& bike = Bike();
  bike.rightAfterSeconds = 2;
  int crashes = 0;
  bike.onCrash.AddListener([&] { ++crashes; });
  // Slow riding into the wall is a bump, not a crash.
  controls.axes["Vertical"] = 0.15f;
  Seconds(10);
  EXPECT_FALSE(bike.crashed());
  EXPECT_GT(bike.transform().up().y, 0.95f);
  bike.transform().SetPosition({0, 0.6f, -40});
  controls.axes["Vertical"] = 1;
  // Stops on the very step of the crash, before the bike can right itself; the 400 steps only keep
  // a missed crash from looping forever.
  for (int i = 0; i < 400 && !bike.crashed(); ++i) Steps(1);
  ASSERT_TRUE(bike.crashed());
  EXPECT_EQ(crashes, 1);
  controls.axes["Vertical"] = 0;
  Seconds(2.5f);
  EXPECT_FALSE(bike.crashed());
  EXPECT_GT(bike.transform().up().y, 0.95f);
  // Lying down and standing up again must not raise the event a second time.
  EXPECT_EQ(crashes, 1);
}

TEST_F(VehicleKitTest, BadContentWarnsOnceNamingTheObjectAndNothingMoves) {
  CarController& bare = Car("Bare", {0, 0.6f, 0}, false);
  engine::SceneObject& noBody = Make("NoBody", {10, 0.6f, 0});
  auto* loose = noBody.AddComponent<CarController>();
  Wheel(noBody, "W", {0, 0, 0}, true);
  CarController& flat = Car("Flat", {-10, 0.6f, 0});
  // Spoiled before the first step, so the car never runs with this wheel intact.
  flat.sceneObject().Find("FrontLeft")->GetComponent<engine::vehicles::VehicleWheel>()->radius = 0;
  engine::SceneObject& trike = Make("Trike", {20, 0.6f, 0});
  Body(trike).mass = 200;
  auto* bike = trike.AddComponent<MotorbikeController>();
  for (float z : {-0.7f, 0.0f, 0.7f}) Wheel(trike, "W", {0, 0, z}, z > 0);
  controls.axes["Vertical"] = 1;
  // Many steps pass here, so a count of exactly 1 also proves that the warnings are not repeated
  // on each one.
  Seconds(2);

  EXPECT_EQ(log.Count("CarController on 'Bare': no VehicleWheel below it; it cannot move"), 1);
  EXPECT_EQ(log.Count("CarController on 'NoBody': needs a dynamic Rigidbody"), 1);
  EXPECT_EQ(log.Count("VehicleWheel on 'Flat/FrontLeft': radius must be positive, got 0; the wheel is left out"), 1);
  EXPECT_EQ(log.Count("MotorbikeController on 'Trike': needs two VehicleWheels below it (front and rear), found 3"), 1);
  EXPECT_FALSE(bare.ready());
  EXPECT_FALSE(loose->ready());
  EXPECT_FALSE(bike->ready());
  EXPECT_TRUE(flat.ready());  // three good wheels still drive
  EXPECT_NEAR(bare.forwardSpeed(), 0, 0.01f);

  // Mended content drives, and no warning comes back.
  Wheel(bare.sceneObject(), "FL", {-0.8f, 0, 1.3f}, true);
  Wheel(bare.sceneObject(), "FR", {0.8f, 0, 1.3f}, true);
  Wheel(bare.sceneObject(), "RL", {-0.8f, 0, -1.3f}, false);
  Wheel(bare.sceneObject(), "RR", {0.8f, 0, -1.3f}, false);
  bare.transform().SetPosition({0, 0.6f, 0});  // it lay on its floor: lift it onto its new wheels
  Seconds(2);
  EXPECT_TRUE(bare.ready());
  EXPECT_GT(bare.forwardSpeed(), 2);
  // Matches any line that names the object, so a new kind of warning after the mending would fail
  // here too.
  EXPECT_EQ(log.Count("'Bare'"), 1);
}

}  // namespace
}  // namespace enginetest
