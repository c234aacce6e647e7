/*
 * Turns text settings into checked simulator fields. Build-settings members and environment pairs
 * both end in Apply, which validates one key and writes its field only on success. Problems travel
 * back as strings, empty meaning none, and are logged only at the top, where defaults, build
 * settings and environment are layered in that order.
 */
#include "platform/sdk/ad_simulator_settings.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/scene_io/build_settings.h"
#include "platform/scene_io/value.h"

namespace engine {

namespace {

// Strips only spaces and tabs, not line breaks. The result is a view into the caller's text, so it
// must not outlive it.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool ParseDouble(std::string_view text, double& out) {
  return numbers::ParseDouble(text, out);
}

bool ParseInt(std::string_view text, long long& out) {
  std::int64_t n = 0;
  if (!numbers::ParseInteger(text, n)) return false;
  out = static_cast<long long>(n);
  return true;
}

std::string Bad(std::string_view key, std::string_view value, const char* expected) {
  return std::string(key) + "=" + std::string(value) + ": expected " + expected;
}

}  // namespace

std::string AdSimulatorSettings::Apply(std::string_view key, std::string_view value) {
  key = Trim(key);
  value = Trim(value);
  // The range is checked on the wide integer before narrowing, so a huge count is rejected instead
  // of wrapping. On failure the field keeps its earlier value.
  auto count = [&](int& field) -> std::string {
    long long n = 0;
    if (!ParseInt(value, n) || n < 0 || n > 1000000) return Bad(key, value, "a count of 0 or more");
    field = static_cast<int>(n);
    return {};
  };
  // Up to an hour is accepted. Negative values pass only where the caller allows them: -1 is valid
  // for autoClose but an error for adDuration.
  auto seconds = [&](double& field, bool allowNegative) -> std::string {
    double d = 0;
    if (!ParseDouble(value, d) || (!allowNegative && d < 0) || d > 3600) return Bad(key, value, "seconds");
    field = d;
    return {};
  };
  if (key == "fillRate") {
    double d = 0;
    if (!ParseDouble(value, d) || d < 0 || d > 1) return Bad(key, value, "a number in [0, 1]");
    fillRate = d;
    return {};
  }
  if (key == "interstitialLoadFailures") return count(interstitialLoadFailures);
  if (key == "rewardedLoadFailures") return count(rewardedLoadFailures);
  if (key == "displayFailures") return count(displayFailures);
  if (key == "throwingShows") return count(throwingShows);
  if (key == "initLatency") return seconds(initLatency, false);
  if (key == "loadLatency") return seconds(loadLatency, false);
  if (key == "adDuration") return seconds(adDuration, false);
  if (key == "autoClose") return seconds(autoClose, true);
  if (key == "reward") {
    if (value == "beforeClose")
      reward = RewardTiming::BeforeClose;
    else if (value == "afterClose")
      reward = RewardTiming::AfterClose;
    else
      return Bad(key, value, "beforeClose or afterClose");
    return {};
  }
  if (key == "seed") {
    long long n = 0;
    // The upper bound is the largest 32-bit unsigned value, so the cast below loses nothing.
    if (!ParseInt(value, n) || n < 0 || n > 0xffffffffLL) return Bad(key, value, "a whole number");
    seed = static_cast<std::uint32_t>(n);
    return {};
  }
  return "unknown key '" + std::string(key) + "'";
}

// Continues after a bad item, so good pairs around it still apply. With "seed=3,foo,fillRate=0.5",
// seed and fillRate are set and only 'foo' is reported. A repeated key takes its last valid value.
std::string AdSimulatorSettings::ApplyList(std::string_view list) {
  std::string problems;
  while (!list.empty()) {
    std::size_t cut = list.find_first_of(",;");
    std::string_view item = Trim(list.substr(0, cut));
    list = cut == std::string_view::npos ? std::string_view() : list.substr(cut + 1);
    // Tolerates doubled or trailing separators, as in "seed=3,,".
    if (item.empty()) continue;
    // Splits at the first '=', so any later one stays in the value.
    std::size_t eq = item.find('=');
    std::string err = eq == std::string_view::npos ? "'" + std::string(item) + "': expected key=value"
                                                   : Apply(item.substr(0, eq), item.substr(eq + 1));
    if (!err.empty()) problems += (problems.empty() ? "" : "\n") + err;
  }
  return problems;
}

std::string AdSimulatorSettings::ApplyObject(const Value& object) {
  if (!object.IsObject()) return std::string(kBuildKey) + " must be an object";
  std::string problems;
  for (const auto& [key, v] : object.Members()) {
    // Stays empty for null, arrays, objects and empty strings, which are reported below without
    // reaching Apply. Numbers go through their JSON text, so 7 and "7" are treated alike.
    std::string text;
    if (v.IsString())
      text = v.AsString();
    else if (v.IsNumber() || v.IsBool())
      text = v.ToJson();
    std::string err = text.empty() ? key + ": expected a number or a string" : Apply(key, text);
    if (!err.empty()) problems += (problems.empty() ? "" : "\n") + err;
  }
  return problems;
}

AdSimulatorSettings AdSimulatorSettings::FromBuildAndEnvironment() {
  AdSimulatorSettings s;
  if (const Value* build = BuildSettings::All().Find(kBuildKey)) {
    std::string problems = s.ApplyObject(*build);
    if (!problems.empty()) Log::Warning("ad simulator: build setting " + std::string(kBuildKey) + ": " + problems);
  }
  // Applied over the same struct, so keys the variable does not name, or gives badly, keep their
  // build setting or default. An empty variable counts as unset.
  if (const char* env = std::getenv(kEnvironmentVariable); env && *env) {
    std::string problems = s.ApplyList(env);
    if (!problems.empty()) Log::Warning(std::string("ad simulator: ") + kEnvironmentVariable + ": " + problems);
  }
  return s;
}

}  // namespace engine
