/*
 * Fills the given registry with flight components by passing each class to Add as a template
 * argument. It creates no components and keeps no state of its own. The calls are written out one
 * by one, so a new component is not registered by this function until its header is included and
 * its line is added.
 */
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
#include "flight/mobile_input_dependent_content.h"
#include "flight/mobile_input_ui_activator.h"
#include "flight/models/blimp.h"
#include "flight/models/gateling_gun.h"
#include "flight/models/plane.h"
#include "flight/models/spitfire.h"
#include "flight/ring_pass_feedback.h"
#include "flight/simple_propeller_animator.h"
#include "flight/throttle_slider.h"
#include "flight/tilt_input_calibration.h"
#include "platform/scene_io/type_registry.h"

// The classes sit in different namespaces and need their qualifiers: the flight model and its
// propeller animator are in Aeroplane, the four models and EdgePlaneControl are global, and the
// rest are in Volant.
void RegisterFlightTypes(engine::TypeRegistry& registry) {
  // One line per component type; keep the list sorted by Part.
  registry.Add<Aeroplane::AeroplaneController>();
  registry.Add<Volant::AirplaneUserControl>();
  registry.Add<Volant::AirplaneTouchControl>();
  registry.Add<Volant::MobileInputDependentContent>();
  registry.Add<Volant::ControlsSetting>();
  registry.Add<Volant::KeyButton>();
  registry.Add<Volant::MobileInputUIActivator>();
  registry.Add<Volant::TiltInputCalibration>();
  // This component reads the throttle of an AeroplaneController on its own object, so it is of use
  // only where that type is registered too.
  registry.Add<Volant::SimplePropellerAnimator>();
  registry.Add<Aeroplane::AeroplanePropellerAnimator>();
  registry.Add<Volant::FOVController>();
  registry.Add<Volant::AirplaneTrails>();
  registry.Add<EdgePlaneControl>();
  registry.Add<Plane>();
  registry.Add<Spitfire>();
  registry.Add<Blimp>();
  registry.Add<GatelingGun>();
  // Beside the Parts: assists and touch controls for newcomers.
  registry.Add<Volant::CasualFlightAssist>();
  registry.Add<Volant::ThrottleSlider>();
  registry.Add<Volant::FirstFlightHint>();
  registry.Add<Volant::RingPassFeedback>();
  registry.Add<Volant::EngineSound>();
  registry.Add<Volant::CrashFeedback>();
  registry.Add<Volant::CameraShake>();
}
