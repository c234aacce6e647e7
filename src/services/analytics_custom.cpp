/*
 * Reports level progress to the analytics SDK. OnLoaded makes the first instance the shared one
 * and starts the SDK; the three level methods differ only in the status they pass, share
 * ProgressionName for the event name and send nothing while sdk_ is null.
 */
#include "services/analytics_custom.h"

#include "platform/core/engine.h"
#include "platform/scene_io/type_registry.h"
#include "platform/sdk/analytics.h"

void Analytics_Custom::OnLoaded() {
  // A duplicate must return right after DestroyImmediate, since the component is gone; it never
  // reaches the SDK set-up below.
  if (instance) {
    engine().DestroyImmediate(this);
    return;
  }
  instance = this;
  engine().MarkPersistent(gameObject());
  sdk_ = &engine::AnalyticsSdk::Of(engine());
  sdk_->Initialize();
  sdk_->SubscribeToAdImpressions();
}

std::string Analytics_Custom::ProgressionName(int Level) {
  return "00" + std::to_string(Level);
}

void Analytics_Custom::LevelStart(int Level) {
  if (sdk_) sdk_->SendProgressionEvent(engine::ProgressionStatus::Start, ProgressionName(Level));
}

void Analytics_Custom::LevelFail(int Level) {
  if (sdk_) sdk_->SendProgressionEvent(engine::ProgressionStatus::Fail, ProgressionName(Level));
}

void Analytics_Custom::LevelPass(int Level) {
  if (sdk_) sdk_->SendProgressionEvent(engine::ProgressionStatus::Complete, ProgressionName(Level));
}

void Analytics_Custom::Reflect(engine::TypeBuilder<Analytics_Custom>& t) {
  t.Operation("LevelStart", &Analytics_Custom::LevelStart);
  t.Operation("LevelFail", &Analytics_Custom::LevelFail);
  t.Operation("LevelPass", &Analytics_Custom::LevelPass);
}
