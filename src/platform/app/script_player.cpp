/*
 * Reads timed input scripts and plays them against the engine. ParseScript checks a document and
 * turns it into steps, and ScriptPlayer runs those whose time has come at the start of a frame.
 * Steps stay in steps_ in the order they were added, while order_ lists their indexes by time and
 * next_ marks the first one not yet taken. Append relies on that split to add steps during play.
 */
#include "platform/app/script_player.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/scene_io/json.h"
#include "platform/scene_io/script_actions.h"

namespace engine {

bool ParseScript(const Value& doc, const std::string& source, std::vector<ScriptStep>& out, std::string& error) {
  const Value* steps = doc.Find("steps");
  if (!doc.IsObject() || !steps || !steps->IsArray()) {
    error = source + ": a script is {\"steps\": [...]}";
    return false;
  }
  // A document of the wrong shape leaves `out` untouched, but an error in a later step leaves the
  // steps before it in place, so use `out` only on success.
  out.clear();
  for (std::size_t i = 0; i < steps->Size(); ++i) {
    const Value& s = steps->Items()[i];
    std::string where = source + ": step " + std::to_string(i);
    if (!s.IsObject()) {
      error = where + ": must be an object";
      return false;
    }
    const Value* at = s.Find("at");
    if (!at || !at->IsNumber() || at->AsNumber() < 0) {
      error = where + ": needs \"at\", a number of seconds >= 0";
      return false;
    }
    std::string action;
    for (const auto& [key, value] : s.Members()) {
      // Keys that name no action are passed over here and judged below, once the action and its
      // arguments are known.
      if (key == "at" || !ScriptActions::Find(key)) continue;
      if (!action.empty()) {
        error = where + ": has two actions, '" + action + "' and '" + key + "'";
        return false;
      }
      action = key;
    }
    if (action.empty()) {
      error = where + ": no known action (known: " + ScriptActions::KnownKeys() + ")";
      return false;
    }
    // A misspelt key ("vaule") would otherwise be dropped without a word.
    if (const std::vector<std::string>* args = ScriptActions::Arguments(action)) {
      // Actions that publish no argument list skip this check. For arguments x and y the message
      // ends "it takes at, x, y".
      for (const auto& [key, value] : s.Members()) {
        if (key == "at" || key == action || std::find(args->begin(), args->end(), key) != args->end()) continue;
        std::string known;
        for (const std::string& a : *args) known += ", " + a;
        error = where + ": unknown key '" + key + "' for '" + action + "' (it takes at" + known + ")";
        return false;
      }
    }
    // The whole step object is kept as the body, because the action reads its arguments from it
    // when it runs.
    out.push_back({at->AsNumber(), action, s});
  }
  return true;
}

bool LoadScriptFile(const std::string& path, std::vector<ScriptStep>& out, std::string& error) {
  Value doc;
  if (!ReadJsonFile(path, doc, error)) return false;
  return ParseScript(doc, path, out, error);
}

ScriptPlayer::ScriptPlayer(Engine& engine, std::vector<ScriptStep> steps) : engine_(engine), steps_(std::move(steps)) {
  order_.resize(steps_.size());
  for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
  // A stable sort keeps steps with equal times in file order.
  std::stable_sort(order_.begin(), order_.end(),
                   [&](std::size_t a, std::size_t b) { return steps_[a].at < steps_[b].at; });
}

void ScriptPlayer::Append(ScriptStep step) {
  double at = step.at;
  steps_.push_back(std::move(step));
  // Only the part not yet taken is searched, so a step whose time has already passed goes to its
  // front and runs at the next FrameBegin.
  auto pending = order_.begin() + static_cast<std::ptrdiff_t>(next_);
  // Equal times go after existing ones: adding 2 to pending times 1, 2, 5 places it just before 5.
  auto pos = std::upper_bound(pending, order_.end(), at, [&](double t, std::size_t i) { return t < steps_[i].at; });
  order_.insert(pos, steps_.size() - 1);
}

void ScriptPlayer::Run(std::size_t index) {
  const ScriptStep& step = steps_[index];
  if (Trace::Enabled()) Trace::Begin("script").Int("step", static_cast<std::int64_t>(index)).End();
  const ScriptAction* action = ScriptActions::Find(step.action);
  // An empty result means success. A failure is logged as a warning and the script carries on.
  std::string err = action ? (*action)(engine_, step.body) : "unknown action";
  if (!err.empty()) Log::Warning("script step " + std::to_string(index) + " (" + step.action + "): " + err);
}

void ScriptPlayer::FrameBegin() {
  // A tolerance absorbs the rounding of summed frame durations (60 frames of
  // 1/60 s must reach "at": 1.0).
  double now = engine_.time().RealTime() + 1e-9;
  // Due steps are gathered before any runs, so next_ is already past them if a step is appended
  // meanwhile; the new one waits for a later frame. If step 0 at 2.0 and step 1 at 1.5 fall due
  // together, order_ yields 1, 0 and the sort makes it 0, 1.
  due_.clear();
  while (next_ < order_.size() && steps_[order_[next_]].at <= now) due_.push_back(order_[next_++]);
  // Steps due in the same frame run in file order.
  std::sort(due_.begin(), due_.end());
  for (std::size_t i : due_) Run(i);
}

}  // namespace engine
