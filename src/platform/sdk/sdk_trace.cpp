/*
 * Builds the arguments of an SDK call as JSON array text and writes them into "sdk" trace lines. A
 * caller chains the adders on one SdkArgs and hands it to Call, Query or Event. Whether tracing is
 * on is read once, when the SdkArgs is made; if it was off, the adders return at once and the list
 * reads as "[]".
 */
#include "platform/sdk/sdk_trace.h"

#include "platform/core/trace.h"

namespace engine {

SdkArgs::SdkArgs() : on_(Trace::Enabled()) {
  if (on_) text_ = "[";
}

// Must run before each value is appended: Str then Int gives ["a",3 with no comma after the
// bracket.
void SdkArgs::Separator() {
  if (!first_) text_.push_back(',');
  first_ = false;
}

SdkArgs& SdkArgs::Str(std::string_view s) {
  if (!on_) return *this;
  Separator();
  Trace::AppendEscaped(text_, s);
  return *this;
}

SdkArgs& SdkArgs::Int(std::int64_t n) {
  if (!on_) return *this;
  Separator();
  text_ += std::to_string(n);
  return *this;
}

SdkArgs& SdkArgs::Num(double n) {
  if (!on_) return *this;
  Separator();
  Trace::AppendNumber(text_, n);
  return *this;
}

SdkArgs& SdkArgs::Bool(bool b) {
  if (!on_) return *this;
  Separator();
  text_ += b ? "true" : "false";
  return *this;
}

SdkArgs& SdkArgs::Secret() {
  if (!on_) return *this;
  Separator();
  text_ += "\"***\"";
  return *this;
}

// The text goes in without quoting or escaping, so the caller must pass one complete JSON value or
// the whole trace line becomes invalid.
SdkArgs& SdkArgs::Raw(std::string_view json) {
  if (!on_) return *this;
  Separator();
  text_ += json;
  return *this;
}

// The closing bracket goes on a copy, so the object can still take arguments afterwards.
std::string SdkArgs::Json() const {
  return on_ ? text_ + "]" : std::string("[]");
}

void SdkTrace::Call(std::string_view service, std::string_view op, const SdkArgs& args) {
  if (!Trace::Enabled()) return;
  Trace::Begin("sdk").Str("service", service).Str("op", op).Raw("args", args.Json()).End();
}

void SdkTrace::Query(std::string_view service, std::string_view op, const SdkArgs& args, bool result) {
  if (!Trace::Enabled()) return;
  Trace::Begin("sdk").Str("service", service).Str("op", op).Raw("args", args.Json()).Bool("result", result).End();
}

void SdkTrace::Event(std::string_view service, std::string_view event, const SdkArgs& args) {
  if (!Trace::Enabled()) return;
  Trace::Begin("sdk").Str("service", service).Str("event", event).Raw("args", args.Json()).End();
}

}  // namespace engine
