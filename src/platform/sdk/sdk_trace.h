// SdkTrace: the "sdk" lines of the trace, one per call into an SDK and one
// per event out of it, so a run can be replayed and checked from its trace:
//   {"k":"sdk","service":"ads","op":"LoadInterstitial","args":["inter-1"]}
//   {"k":"sdk","service":"ads","event":"OnInterstitialLoadedEvent","args":["inter-1"]}
// SdkArgs collects the arguments as JSON text; a credential goes in through
// Secret(), which writes "***" and never looks at the value. Nothing is built
// while no trace is open.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class SdkArgs {
 public:
  SdkArgs();
  SdkArgs& Str(std::string_view s);
  SdkArgs& Int(std::int64_t n);
  SdkArgs& Num(double n);
  SdkArgs& Bool(bool b);
  // A value that must never reach the trace: written as "***".
  SdkArgs& Secret();
  // A value that is already JSON text (an object for a record argument).
  SdkArgs& Raw(std::string_view json);
  // The array text, "[...]".
  std::string Json() const;
  bool Active() const { return on_; }

 private:
  void Separator();
  bool on_;
  bool first_ = true;
  std::string text_;
};

class SdkTrace {
 public:
  static void Call(std::string_view service, std::string_view op, const SdkArgs& args);
  // A call that answered with a value (readiness queries).
  static void Query(std::string_view service, std::string_view op, const SdkArgs& args, bool result);
  static void Event(std::string_view service, std::string_view event, const SdkArgs& args);
};

}  // namespace engine
