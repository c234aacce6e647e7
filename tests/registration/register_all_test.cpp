// The names scene files and traces use: every registered type under its class
// name, every game event under its member name. A rename of either shows up
// here before it breaks a stored scene or a trace reader.
#include "registration/register_all.h"

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "common/static_event.h"
#include "flight/controls_prefs.h"
#include "game_flow/take_off_publisher.h"
#include "outcome/fuel_controller.h"
#include "outcome/pickup_sphere.h"
#include "outcome/revive_permission_provider.h"
#include "platform/scene_io/type_registry.h"
#include "ui/pause_controller.h"
#include "ui/ui_events_publisher.h"

namespace {

// The unqualified name of a type as the compiler spells it ("Rigidbody" for
// engine::Rigidbody), taken apart from the registry's own way of naming.
std::string UnqualifiedName(const std::type_index& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> full(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && full ? full.get() : type.name();
  std::size_t scope = name.rfind("::");
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

TEST(RegisterAllTypes, EveryTypeIsRegisteredUnderItsClassName) {
  RegisterAllTypes();
  const engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
  for (const auto& info : registry.Types()) EXPECT_EQ(info->name, UnqualifiedName(info->type));
  // Names the shipped scenes use, misspellings included.
  for (const char* name : {"GameManager", "LevelManger", "AdsManger", "Notisfication", "GatelingGun",
                           "LevelBroundsTracker", "AeroplaneController", "Rigidbody", "Canvas"}) {
    EXPECT_NE(registry.Find(name), nullptr) << name;
  }
}

TEST(StaticEvents, EveryGameEventIsNamedAfterItsMember) {
  const std::set<std::string> expected = {"OnPlayEvent",       "OnPauseEvent",       "OnUnPauseEvent",
                                          "OnTakeOffEvent",    "OnTiltEnabledEvent", "OnTiltDisabledEvent",
                                          "OnCollectEvent",    "OnFuelLowEvent",     "OnFuelEmptyEvent",
                                          "OnReviveRequested", "OnReviveGranted"};
  const std::set<std::string> declared = {
      Volant::UIEventsPublisher::OnPlayEvent.Name(),
      Volant::PauseController::OnPauseEvent.Name(),
      Volant::PauseController::OnUnPauseEvent.Name(),
      Volant::TakeOffPublisher::OnTakeOffEvent.Name(),
      ControlsPrefs::OnTiltEnabledEvent.Name(),
      ControlsPrefs::OnTiltDisabledEvent.Name(),
      Volant::PickupSphere::OnCollectEvent.Name(),
      Volant::FuelController::OnFuelLowEvent.Name(),
      Volant::FuelController::OnFuelEmptyEvent.Name(),
      Volant::RevivePermissionProvider::OnReviveRequested.Name(),
      Volant::RevivePermissionProvider::OnReviveGranted.Name(),
  };
  EXPECT_EQ(declared, expected);
  // No other event exists in the game: a new one is added to the list above.
  std::set<std::string> all;
  for (const StaticEvent* e : StaticEvent::All()) all.insert(e->Name());
  EXPECT_EQ(all, expected);
}

}  // namespace
