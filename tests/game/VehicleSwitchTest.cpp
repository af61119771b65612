/*
 * Checks how the car and bike managers pick one vehicle from a list by the number of an enum
 * value, hide the others and aim the follow camera at it. The tests place vehicles and a camera,
 * fill in the manager's fields and then call LoadStaged, during which the selection runs, so
 * fields set later have no effect until the manager is enabled again. Driver meshes, the city
 * switch and the reading of vehicle types from JSON are covered in the same way, through visible
 * state and log lines.
 */
#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "game/core/PrefKeys.h"
#include "game/vehicles/BikeManager.h"
#include "game/vehicles/CarCharacters.h"
#include "game/vehicles/CarManager.h"
#include "game/vehicles/CityActivator.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/vehicles/VehicleFollowCamera.h"

namespace gametest {
namespace {

using engine::SceneObject;
using engine::vehicles::VehicleFollowCamera;
using game::BikeType;
using game::carType;

class VehicleSwitchTest : public GameTest {
 protected:
  // `count` vehicles, all active as placed, and a follow camera aimed at `Start`.
  std::vector<SceneObject*> Vehicles(int count, const std::string& prefix) {
    std::vector<SceneObject*> made;
    for (int i = 0; i < count; ++i) made.push_back(&Make(prefix + std::to_string(i)));
    return made;
  }
  // The camera starts on an object that is no vehicle, so a target that was left alone can be told
  // from one that was chosen.
  VehicleFollowCamera& Camera() {
    SceneObject& start = Make("Start");
    auto* camera = Make("Cam").AddComponent<VehicleFollowCamera>();
    camera->SetTarget(&start);
    return *camera;
  }
  // The range constructor turns each pointer into a handle and keeps the order, which matters
  // because the managers select by position.
  static std::vector<engine::Handle<SceneObject>> Handles(const std::vector<SceneObject*>& objects) {
    return {objects.begin(), objects.end()};
  }
  // One digit per object in list order: with only the second of three active the result is "010".
  static std::string ActiveFlags(const std::vector<SceneObject*>& objects) {
    std::string flags;
    for (SceneObject* o : objects) flags += o->activeSelf() ? '1' : '0';
    return flags;
  }

  // Captures across the whole test, so the tests that loop over cases clear it at the top of each
  // round to count that round's lines alone.
  engine::LogCapture log;
};

TEST_F(VehicleSwitchTest, CarManagerShowsOnlyTheSelectedCarAndAimsTheCameraAtIt) {
  struct Case {
    carType select;
    int cars;
    const char* shown;
    const char* target;  // the camera's target afterwards
  };
  for (const Case& c : {Case{carType::Tocus, 3, "100", "Car0"}, Case{carType::Lamborghini, 3, "010", "Car1"},
                        Case{carType::Hummer, 3, "001", "Car2"},
                        // A list shorter than the index: every car goes and the target stays.
                        Case{carType::Hummer, 2, "00", "Start"}}) {
    SCOPED_TRACE(static_cast<int>(c.select));
    log.Clear();
    auto cars = Vehicles(c.cars, "Car");
    VehicleFollowCamera& camera = Camera();
    auto* manager = Make("Cars").AddComponent<game::CarManager>();
    manager->SelectCar = c.select;
    manager->mianCarCam = engine::Handle<VehicleFollowCamera>(&camera);
    manager->carParent = Handles(cars);
    LoadStaged();
    EXPECT_EQ(ActiveFlags(cars), c.shown);
    EXPECT_EQ(manager->SelectedCarIndex, static_cast<int>(c.select));
    // The next line goes through the handle, so the test has to stop here if it is empty.
    ASSERT_TRUE(camera.follow);
    EXPECT_EQ(camera.follow.Get()->name(), c.target);
    EXPECT_EQ(log.Count("log: car index " + std::to_string(static_cast<int>(c.select))), 1);
  }
}

TEST_F(VehicleSwitchTest, ReEnablingRepeatsTheSelection) {
  auto cars = Vehicles(3, "Car");
  VehicleFollowCamera& camera = Camera();
  auto* manager = Make("Cars").AddComponent<game::CarManager>();
  manager->SelectCar = carType::Lamborghini;
  manager->mianCarCam = engine::Handle<VehicleFollowCamera>(&camera);
  manager->carParent = Handles(cars);
  LoadStaged();
  // Undoes part of the first selection, so the second has to hide this car again and not merely
  // show the new one.
  cars[0]->SetActive(true);  // content shows another car meanwhile
  manager->SelectCar = carType::Hummer;
  manager->SetEnabled(false);
  manager->SetEnabled(true);
  EXPECT_EQ(ActiveFlags(cars), "001");
  EXPECT_EQ(camera.follow.Get(), cars[2]);
  // One line from loading and one from the re-enabling.
  EXPECT_EQ(log.Count("car index "), 2);
}

TEST_F(VehicleSwitchTest, WithUseAllTheCarsStayAsPlacedAndOnlyThenUseThisCarAims) {
  for (bool useAll : {true, false}) {
    SCOPED_TRACE(useAll);
    log.Clear();
    auto cars = Vehicles(3, "Car");
    // A car placed inactive tells the two modes apart: left as placed the flags read "101", while
    // selecting index 2 gives "001".
    cars[1]->SetActive(false);
    VehicleFollowCamera& camera = Camera();
    SceneObject* start = camera.follow.Get();
    auto* manager = Make("Cars").AddComponent<game::CarManager>();
    manager->useAll = useAll;
    manager->SelectCar = carType::Hummer;
    manager->mianCarCam = engine::Handle<VehicleFollowCamera>(&camera);
    manager->carParent = Handles(cars);
    LoadStaged();
    EXPECT_EQ(ActiveFlags(cars), useAll ? "101" : "001");
    EXPECT_EQ(log.Count("car index"), useAll ? 0 : 1);
    // Obeyed only with `useAll`. Otherwise the camera stays on car 2, which the selection chose.
    manager->useThisCar(&cars[0]->transform());
    EXPECT_EQ(camera.follow.Get(), useAll ? cars[0] : cars[2]);
    (void)start;
  }
}

TEST_F(VehicleSwitchTest, BikeManagerSelectsLogsTheBareNumberAndAlwaysHonoursUseAllBikes) {
  for (bool useAll : {false, true}) {
    SCOPED_TRACE(useAll);
    log.Clear();
    auto bikes = Vehicles(2, "Bike");
    VehicleFollowCamera& camera = Camera();
    auto* manager = Make("Bikes").AddComponent<game::BikeManager>();
    manager->useAll = useAll;
    manager->SelectBike = BikeType::DirtBike;
    manager->mianBikeCam = engine::Handle<VehicleFollowCamera>(&camera);
    manager->bikeParent = Handles(bikes);
    LoadStaged();
    EXPECT_EQ(ActiveFlags(bikes), useAll ? "11" : "01");
    EXPECT_EQ(log.Count("log: 1"), useAll ? 0 : 1);
    // With `useAll` no selection runs, so the index keeps its starting value of 0.
    EXPECT_EQ(manager->SelectedBikeIndex, useAll ? 0 : 1);
    // Aims at bike 0 in both rounds, including the one where bike 1 was selected, unlike the car
    // manager's useThisCar.
    manager->UseAllBikes(&bikes[0]->transform());
    EXPECT_EQ(camera.follow.Get(), bikes[0]);
  }
}

TEST_F(VehicleSwitchTest, AManagerWithoutCameraOrWithAnEmptyEntryWarnsAndGoesOn) {
  auto cars = Vehicles(2, "Car");
  auto* manager = Make("Cars").AddComponent<game::CarManager>();
  manager->SelectCar = carType::Lamborghini;
  // The empty entry keeps its place in the count: index 2 is the third entry, which is `cars[1]`.
  // Skipping it without counting would leave index 2 past the end.
  manager->carParent = {engine::Handle<SceneObject>(cars[0]), engine::Handle<SceneObject>(),
                        engine::Handle<SceneObject>(cars[1])};
  manager->SelectCar = carType::Hummer;
  LoadStaged();
  EXPECT_EQ(ActiveFlags(cars), "01");
  EXPECT_EQ(log.Count("warning: CarManager on 'Cars': entry 1 of the vehicle list is empty"), 1);
  EXPECT_EQ(log.Count("warning: CarManager on 'Cars': no vehicle camera is set"), 1);
}

TEST_F(VehicleSwitchTest, ChangePlayerShowsTheFirstDriverMeshAndLogsTheStoredPlayer) {
  prefs.SetInt(game::keys::kCurrentPlayer, 2);
  auto meshes = Vehicles(3, "Driver");
  // The first mesh starts hidden and the others shown, so the expected "100" needs a change to all
  // three.
  meshes[0]->SetActive(false);
  auto* drivers = Make("Car").AddComponent<game::CarCharacters>();
  auto* none = Make("Empty").AddComponent<game::CarCharacters>();
  drivers->PlayerMeshes = Handles(meshes);
  LoadStaged();
  // With no meshes the call returns without even logging the stored player.
  none->ChangePlayer();
  EXPECT_TRUE(log.Lines().empty());
  drivers->ChangePlayer();
  // The stored player is 2, yet the first mesh is shown: the number is logged and does not choose
  // the mesh.
  EXPECT_EQ(ActiveFlags(meshes), "100");
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"log: 2"});
}

TEST_F(VehicleSwitchTest, CityActivatorSwitchesTheCityOnBeforeTheFirstFrame) {
  SceneObject& city = Make("City");
  city.SetActive(false);
  Make("Activator").AddComponent<game::CityActivator>()->city = engine::Handle<SceneObject>(&city);
  LoadStaged();
  // Loading alone leaves the city off; the switch comes in the course of the next frame.
  EXPECT_FALSE(city.activeSelf());
  Frames(1);
  EXPECT_TRUE(city.activeSelf());
}

TEST_F(VehicleSwitchTest, ContentNamesTheCarAndBikeTypesOrGivesTheirNumbers) {
  const engine::ClassInfo* cars = registry.Find("CarManager");
  const engine::ClassInfo* bikes = registry.Find("BikeManager");
  ASSERT_TRUE(cars && bikes);
  // Plain locals without a scene object are enough here, because the field readers work on the
  // instance they are handed.
  game::CarManager car;
  game::BikeManager bike;
  engine::FieldContext context;
  // The number 1 and the name "Lamborghini" stand for the same value, so content may use either
  // form.
  for (auto [json, expected] :
       {std::pair{nlohmann::json("Hummer"), carType::Hummer}, std::pair{nlohmann::json(1), carType::Lamborghini},
        std::pair{nlohmann::json("Tocus"), carType::Tocus}}) {
    ASSERT_TRUE(cars->FindField("SelectCar")->read(car, json, context)) << json;
    EXPECT_EQ(car.SelectCar, expected);
  }
  ASSERT_TRUE(bikes->FindField("SelectBike")->read(bike, nlohmann::json("DirtBike"), context));
  EXPECT_EQ(bike.SelectBike, BikeType::DirtBike);
  // An unknown name is refused through the return value.
  EXPECT_FALSE(bikes->FindField("SelectBike")->read(bike, nlohmann::json("Vespa"), context));
  EXPECT_TRUE(cars->IsA(*registry.Find("Vehicles")));
  EXPECT_TRUE(bikes->IsA(*registry.Find("Vehicles")));
}

}  // namespace
}  // namespace gametest
