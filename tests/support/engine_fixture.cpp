/*
 * Drives an engine frame by frame for tests and keeps its log lines through a sink that lives
 * until the destructor.
 */
#include "support/engine_fixture.h"

#include <algorithm>

namespace test {

EngineFixture::EngineFixture() : engine_(std::make_unique<engine::Engine>()) {
  engine_->SetPrefs(&prefs_);
  engine::Log::SetStderrEnabled(false);
  sink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
    lines_.emplace_back(text);
    if (level >= engine::LogLevel::Warning) problems_.emplace_back(text);
  });
}

void EngineFixture::TearDown() {
  engine_.reset();
}

EngineFixture::~EngineFixture() {
  engine_.reset();
  // The sink writes to members through `this`, so it must go before they do.
  engine::Log::RemoveSink(sink_);
}

void EngineFixture::Step(int frames, double dt) {
  for (int i = 0; i < frames; ++i) engine_->Step(dt);
}

void EngineFixture::RunFor(double seconds, double dt) {
  // The 1e-9 absorbs rounding in the summed frame times, so 1 s at 1/60 stays 60 frames, not 61.
  double end = engine_->time().RealTime() + seconds - 1e-9;
  while (engine_->time().RealTime() < end) engine_->Step(dt);
}

bool EngineFixture::Logged(const std::string& text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

}  // namespace test
