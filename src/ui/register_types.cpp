/*
 * Makes the UI components known to the scene type registry, with one Add per class. The classes
 * come from the headers included above, and those such as PauseController also have a static
 * Reflect that names their fields and operations for a TypeBuilder.
 */
#include "ui/register_types.h"

#include "platform/scene_io/type_registry.h"
#include "ui/back_button.h"
#include "ui/bounds_warning.h"
#include "ui/button_sound.h"
#include "ui/checkpoint_guide.h"
#include "ui/covering_menu.h"
#include "ui/cross_fade_canvas_groups.h"
#include "ui/exit_button.h"
#include "ui/fade_in_on_start.h"
#include "ui/flight_hud.h"
#include "ui/flight_record.h"
#include "ui/hud_cover.h"
#include "ui/level_select.h"
#include "ui/level_summary.h"
#include "ui/load_scene_button.h"
#include "ui/menu_fade_in_controller.h"
#include "ui/menu_fade_out_controller.h"
#include "ui/music_controller.h"
#include "ui/onboarding_prompts.h"
#include "ui/pause_button.h"
#include "ui/pause_controller.h"
#include "ui/restart_level_button.h"
#include "ui/saturation_controller.h"
#include "ui/sfx_controller.h"
#include "ui/slider_scripts.h"
#include "ui/sound_button.h"
#include "ui/ui_events_publisher.h"

// A new UI component needs both its header above and an Add line here. The registry belongs to the
// caller and is only filled in this function.
void RegisterGameUiTypes(engine::TypeRegistry& r) {
  r.Add<Volant::UIEventsPublisher>();
  r.Add<Volant::CrossFadeCanvasGroups>();
  r.Add<Volant::MenuFadeInController>();
  r.Add<Volant::MenuFadeOutController>();
  r.Add<Volant::FadeInOnStart>();
  r.Add<Volant::BackButton>();
  // ExitButton and LoadSceneButton, like ButtonSound and SliderScripts below, are declared outside
  // the Volant namespace, so they take no prefix.
  r.Add<ExitButton>();
  r.Add<LoadSceneButton>();
  r.Add<Volant::RestartLevelButton>();
  r.Add<Volant::SoundButton>();
  r.Add<ButtonSound>();
  r.Add<SliderScripts>();
  r.Add<Volant::PauseController>();
  r.Add<Volant::PauseButton>();
  r.Add<Volant::CoveringMenu>();
  r.Add<Volant::MusicController>();
  r.Add<Volant::SfxController>();
  r.Add<Volant::SaturationController>();
  // The newcomer's layer: guidance, in-flight read-outs, progress.
  r.Add<Volant::FlightRecord>();
  r.Add<Volant::CheckpointGuide>();
  r.Add<Volant::FlightHud>();
  r.Add<Volant::BoundsWarning>();
  r.Add<Volant::HudCover>();
  r.Add<Volant::LevelSummary>();
  r.Add<Volant::LevelSelect>();
  r.Add<Volant::OnboardingPrompts>();
}
