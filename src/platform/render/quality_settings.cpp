/*
 * Connects the player's graphics choices between the preference store, the process-wide
 * RenderQuality and the toggles. At start, stored values flow into RenderQuality and from there to
 * the toggles; later, the setters apply a change and save it. Resolution takes one path in both
 * cases: ResolutionChoice normalises the percent, ApplyResolution sets the scale and
 * ShowResolution updates the four toggles.
 */
#include "platform/render/quality_settings.h"

#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/render_quality.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

int QualitySettings::ResolutionChoice(int stored) {
  for (float scale : RenderQuality::kResolutionScales)
    if (stored == static_cast<int>(scale * 100.0f + 0.5f)) return stored;
  return 0;
}

void QualitySettings::OnStarted() {
  RenderQuality& q = RenderQuality::Current();
  int resolution = 0;
  if (const PreferenceStore* store = engine().prefs()) {
    // The fallback is the value already in force, so a missing key keeps the default for the
    // driver.
    q.shadows = store->GetInt(kShadowsKey, q.shadows ? 1 : 0) != 0;
    q.effects = store->GetInt(kEffectsKey, q.effects ? 1 : 0) != 0;
    resolution = ResolutionChoice(store->GetInt(kResolutionKey, 0));
  }
  // Setting the toggle silently matters: a notification would call SetShadows and save a mere
  // default as if the player had chosen it.
  if (Toggle* t = shadowsToggle.Get()) t->SetIsOnWithoutNotify(q.shadows);
  if (Toggle* t = effectsToggle.Get()) t->SetIsOnWithoutNotify(q.effects);
  ApplyResolution(resolution);
}

void QualitySettings::SetShadows(bool on) {
  RenderQuality::Current().shadows = on;
  Store(kShadowsKey, on ? 1 : 0);
}

void QualitySettings::SetEffects(bool on) {
  RenderQuality::Current().effects = on;
  Store(kEffectsKey, on ? 1 : 0);
}

void QualitySettings::ChooseResolution(int percent) {
  int choice = ResolutionChoice(percent);
  // Where the platform scales the resolution, the store is left alone, so a percent saved earlier
  // survives.
  if (!RenderQuality::kPlatformScalesResolution) Store(kResolutionKey, choice);
  ApplyResolution(choice);
}

void QualitySettings::ApplyResolution(int choice) {
  if (RenderQuality::kPlatformScalesResolution) choice = 0;
  RenderQuality& q = RenderQuality::Current();
  q.resolutionAuto = choice == 0;
  // Auto leaves resolutionScale as it was; ScaleFor does not read it while resolutionAuto is set.
  if (choice > 0) q.resolutionScale = static_cast<float>(choice) / 100.0f;
  ShowResolution(choice);
}

void QualitySettings::ShowResolution(int choice) {
  const struct {
    Toggle* toggle;
    int percent;
  } rows[] = {{resolutionAutoToggle.Get(), 0},
              {resolution100Toggle.Get(), 100},
              {resolution75Toggle.Get(), 75},
              {resolution50Toggle.Get(), 50}};
  for (const auto& row : rows) {
    // Each toggle is optional, so a scene may offer only some of the rows.
    if (!row.toggle) continue;
    row.toggle->SetIsOnWithoutNotify(row.percent == choice);
    if (RenderQuality::kPlatformScalesResolution && row.percent != 0) row.toggle->interactable = false;
  }
}

void QualitySettings::Store(const char* key, int value) {
  // Saves on every change; without a store the choice lasts only as long as the process.
  if (PreferenceStore* store = engine().prefs()) {
    store->SetInt(key, value);
    store->Save();
  }
}

void QualitySettings::Reflect(TypeBuilder<QualitySettings>& t) {
  t.Field("shadowsToggle", &QualitySettings::shadowsToggle);
  t.Field("effectsToggle", &QualitySettings::effectsToggle);
  t.Field("resolutionAutoToggle", &QualitySettings::resolutionAutoToggle);
  t.Field("resolution100Toggle", &QualitySettings::resolution100Toggle);
  t.Field("resolution75Toggle", &QualitySettings::resolution75Toggle);
  t.Field("resolution50Toggle", &QualitySettings::resolution50Toggle);
  t.Operation("SetShadows", &QualitySettings::SetShadows);
  t.Operation("SetEffects", &QualitySettings::SetEffects);
  t.Operation("ChooseResolution", &QualitySettings::ChooseResolution);
}

}  // namespace engine
