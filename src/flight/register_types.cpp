#include "flight/register_types.h"

#include "flight/aeroplane/aeroplane_controller.h"
#include "flight/aeroplane/aeroplane_propeller_animator.h"
#include "flight/airplane_touch_control.h"
#include "flight/airplane_trails.h"
#include "flight/airplane_user_control.h"
#include "flight/camera_shake.h"
#include "flight/casual_flight_assist.h"
#include "flight/controls_setting.h"
#include "flight/crash_feedback.h"
#include "flight/edge_plane_control.h"
#include "flight/engine_sound.h"
#include "flight/first_flight_hint.h"
#include "flight/fov_controller.h"
#include "flight/key_button.h"
#include "flight/mobile_input_ui_activator.h"
#include "flight/mobile_input_dependent_content.h"
#include "flight/models/blimp.h"
#include "flight/models/gateling_gun.h"
#include "flight/models/plane.h"
#include "flight/models/spitfire.h"
#include "flight/ring_pass_feedback.h"
#include "flight/simple_propeller_animator.h"
#include "flight/throttle_slider.h"
#include "flight/tilt_input_calibration.h"
#include "platform/scene_io/type_registry.h"

void RegisterFlightTypes(engine::TypeRegistry& registry) {
  // One line per component type; keep the list sorted by Part.
  registry.Add<Aeroplane::AeroplaneController>("AeroplaneController");
  registry.Add<Volant::AirplaneUserControl>("AirplaneUserControl");
  registry.Add<Volant::AirplaneTouchControl>("AirplaneTouchControl");
  registry.Add<Volant::MobileInputDependentContent>("MobileInputDependentContent");
  registry.Add<Volant::ControlsSetting>("ControlsSetting");
  registry.Add<Volant::KeyButton>("KeyButton");
  registry.Add<Volant::MobileInputUIActivator>("MobileInputUIActivator");
  registry.Add<Volant::TiltInputCalibration>("TiltInputCalibration");
  registry.Add<Volant::SimplePropellerAnimator>("SimplePropellerAnimator");
  registry.Add<Aeroplane::AeroplanePropellerAnimator>("AeroplanePropellerAnimator");
  registry.Add<Volant::FOVController>("FOVController");
  registry.Add<Volant::AirplaneTrails>("AirplaneTrails");
  registry.Add<EdgePlaneControl>("EdgePlaneControl");
  registry.Add<Plane>("Plane");
  registry.Add<Spitfire>("Spitfire");
  registry.Add<Blimp>("Blimp");
  registry.Add<GatelingGun>("GatelingGun");
  // Beside the Parts: assists and touch controls for newcomers.
  registry.Add<Volant::CasualFlightAssist>("CasualFlightAssist");
  registry.Add<Volant::ThrottleSlider>("ThrottleSlider");
  registry.Add<Volant::FirstFlightHint>("FirstFlightHint");
  registry.Add<Volant::RingPassFeedback>("RingPassFeedback");
  registry.Add<Volant::EngineSound>("EngineSound");
  registry.Add<Volant::CrashFeedback>("CrashFeedback");
  registry.Add<Volant::CameraShake>("CameraShake");
}
