#include "platform/render/quality_settings.h"

#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/render_quality.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

void QualitySettings::OnStarted() {
  RenderQuality& q = RenderQuality::Current();
  if (const PreferenceStore* store = engine().prefs()) {
    q.shadows = store->GetInt(kShadowsKey, q.shadows ? 1 : 0) != 0;
    q.effects = store->GetInt(kEffectsKey, q.effects ? 1 : 0) != 0;
  }
  if (Toggle* t = shadowsToggle.Get()) t->SetIsOnWithoutNotify(q.shadows);
  if (Toggle* t = effectsToggle.Get()) t->SetIsOnWithoutNotify(q.effects);
}

void QualitySettings::SetShadows(bool on) {
  RenderQuality::Current().shadows = on;
  Store(kShadowsKey, on);
}

void QualitySettings::SetEffects(bool on) {
  RenderQuality::Current().effects = on;
  Store(kEffectsKey, on);
}

void QualitySettings::Store(const char* key, bool on) {
  if (PreferenceStore* store = engine().prefs()) {
    store->SetInt(key, on ? 1 : 0);
    store->Save();
  }
}

void QualitySettings::Reflect(TypeBuilder<QualitySettings>& t) {
  t.Field("shadowsToggle", &QualitySettings::shadowsToggle);
  t.Field("effectsToggle", &QualitySettings::effectsToggle);
  t.Operation("SetShadows", &QualitySettings::SetShadows);
  t.Operation("SetEffects", &QualitySettings::SetEffects);
}

}  // namespace engine
