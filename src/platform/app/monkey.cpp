/*
 * Plans random input at the end of a frame, hands it to the script player as timed steps and
 * records the same steps in a JSON file. FrameEnd first emits the releases that have come due;
 * then Plan rolls for new input, or PlanAroundPilot does so around an autopilot. The planners end
 * in Emit, the one place that appends steps. Holds and focus losses queue their own undoing in
 * releases_, while a drag carries its state from frame to frame. The draws share one generator, so
 * adding, removing or reordering a draw changes the run that a seed gives.
 */
#include "platform/app/monkey.h"

#include <algorithm>
#include <cmath>

#include "platform/app/script_player.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/scene_io/json.h"
#include "platform/scene_io/type_registry.h"
#include "platform/sdk/ad_simulator.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"

namespace engine {

namespace {

// Rates, in events per second of real time.
constexpr double kClickRate = 0.7;
constexpr double kAxisRate = 2.5;
constexpr double kButtonRate = 0.25;
constexpr double kKeyRate = 0.25;
constexpr double kDragRate = 0.2;
constexpr double kTiltRate = 0.4;
// The mean gap is the inverse of the rate: 0.015 per second is one focus loss in about 67 s.
constexpr double kFocusLossRate = 0.015;
constexpr double kInputModeRate = 0.005;
constexpr double kAdControlRate = 0.3;
// Around a pilot: interruptions, not play.
constexpr double kStrayClickRate = 0.06;
constexpr double kDoublePressRate = 0.04;
constexpr double kPauseRate = 0.03;
constexpr double kPilotSettingRate = 0.01;
// One spell in about 250 s of piloted play.
constexpr double kSpellRate = 0.004;

// Closes the steps array and the object. It is written again after each step, and its length is
// the distance Emit seeks back.
constexpr const char* kTail = "\n]}\n";

// Keeps a key that is bound to several axes or buttons from being picked more often than the
// others.
void AddUnique(std::vector<std::string>& names, const std::string& name) {
  if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

}  // namespace

// The seed is read from options_, not from the moved-from parameter, which works because options_
// is declared before random_. The names are gathered here once, so a binding added to the map
// later is not picked.
MonkeySystem::MonkeySystem(Engine& engine, ScriptPlayer& player, MonkeyOptions options)
    : engine_(engine), player_(player), options_(std::move(options)), random_(options_.seed) {
  const InputMap& map = InputSystem::Of(engine_).Map();
  for (const AxisBinding& a : map.Axes()) {
    AddUnique(axes_, a.name);
    for (const auto& k : a.positive) AddUnique(keys_, k);
    for (const auto& k : a.negative) AddUnique(keys_, k);
  }
  for (const ButtonBinding& b : map.Buttons()) {
    AddUnique(buttons_, b.name);
    for (const auto& k : b.keys) AddUnique(keys_, k);
  }
  if (!options_.scriptPath.empty()) {
    // Binary mode keeps a newline at one byte, so the seek in Emit lands exactly on the tail.
    script_ = std::fopen(options_.scriptPath.c_str(), "wb");
    // An empty but complete script is written before the first step.
    scriptOk_ = script_ && std::fputs("{\"steps\": [", script_) >= 0 && std::fputs(kTail, script_) >= 0 &&
                std::fflush(script_) == 0;
    if (!scriptOk_) Log::Error("monkey: cannot write the script " + options_.scriptPath);
  }
}

MonkeySystem::~MonkeySystem() {
  if (script_) std::fclose(script_);
}

bool MonkeySystem::Chance(double ratePerSecond, double dt) {
  return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < ratePerSecond * dt;
}

double MonkeySystem::Uniform(double lo, double hi) {
  return std::uniform_real_distribution<double>(lo, hi)(random_);
}

// n must be at least 1, because n - 1 wraps around for 0; callers with a list check that it is not
// empty.
std::size_t MonkeySystem::Pick(std::size_t n) {
  return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
}

void MonkeySystem::FrameEnd() {
  // Releases wait during a load as well and go out on the first planned frame after it.
  if (engine_.QuitRequested() || engine_.scenes().HasPendingLoad()) return;
  double dt = engine_.time().UnscaledDeltaTime();
  // Written as a negation so that a NaN returns too.
  if (!(dt > 0)) return;
  // Half a frame ahead: due at the start of the next frame, never later.
  double at = engine_.time().RealTime() + 0.5 * dt;
  // Releases go first, so a key that is due is let go before the same frame can press it again.
  PlanReleases(at);
  Plan(at, dt);
}

void MonkeySystem::Plan(double at, double dt) {
  if (options_.withPilot) {
    PlanAroundPilot(at, dt);
    return;
  }
  if (Chance(kClickRate, dt)) PlanClick(at);
  if (Chance(kAxisRate, dt)) PlanAxis(at);
  if (Chance(kButtonRate, dt)) PlanHold(at, "button");
  if (Chance(kKeyRate, dt)) PlanHold(at, "key");
  // Once begun, a drag takes one step on each call, without a roll, until it ends.
  if (dragging_ || Chance(kDragRate, dt)) PlanDrag(at);
  if (Chance(kTiltRate, dt)) {
    Emit(at, {{"accel", Value::MakeArray({Value(static_cast<float>(Uniform(-0.8, 0.8))),
                                          Value(static_cast<float>(Uniform(-1.0, -0.2))),
                                          Value(static_cast<float>(Uniform(-0.8, 0.8)))})}});
  }
  // Allows one loss at a time: PlanReleases sets focused_ again when the queued return falls due.
  if (focused_ && Chance(kFocusLossRate, dt)) {
    focused_ = false;
    Emit(at, {{"focus", Value(false)}});
    releases_.push_back({at + Uniform(0.2, 4.0), "focus", ""});
  }
  if (Chance(kInputModeRate, dt)) Emit(at, {{"inputMode", Value(Pick(2) ? "desktop" : "mobile")}});
  if (const AdSimulator* ads = engine_.GetSystem<AdSimulator>();
      ads && ads->IsShowingFullScreen() && Chance(kAdControlRate, dt)) {
    // Pick(5) is 0 one time in five, so click comes up in 20% of the cases and close in 80%.
    Emit(at, {{"ads", Value(Pick(5) ? "close" : "click")}});
  }
}

// While a spell lasts, the call is handed to Plan. Otherwise a new spell may start, and failing
// that the interruptions are rolled one after another.
void MonkeySystem::PlanAroundPilot(double at, double dt) {
  auto pilot = [&](const char* key, bool value) {
    Value settings = Value::MakeObject();
    settings.Set(key, Value(value));
    Emit(at, {{"autopilot", std::move(settings)}});
  };
  if (!pilotSetUp_) {
    // A soak plays on after the game is complete.
    pilotSetUp_ = true;
    pilot("quit", false);
  }
  if (spell_) {
    if (at >= spellEnds_) {
      spell_ = false;
      pilot("active", true);
    } else {
      // Plan hands over to this method while withPilot is set, so the flag is cleared for this
      // call; otherwise the two would call each other without end.
      options_.withPilot = false;
      Plan(at, dt);
      options_.withPilot = true;
    }
    return;
  }
  if (Chance(kSpellRate, dt)) {
    spell_ = true;
    spellEnds_ = at + Uniform(5.0, 40.0);
    pilot("active", false);
    return;
  }
  // Not reached during a spell, so a return that falls due in one is sent after it has ended.
  if (courseBackAt_ >= 0 && at >= courseBackAt_) {
    courseBackAt_ = -1;
    pilot("course", true);
  }
  if (Chance(kStrayClickRate, dt)) PlanClick(at);
  if (Chance(kDoublePressRate, dt)) PlanClick(at, true);
  if (Chance(kPauseRate, dt)) {
    // Press and release must name the same input, so both use this choice: the Cancel button if
    // the map has one, else the escape key.
    bool cancel = std::find(buttons_.begin(), buttons_.end(), "Cancel") != buttons_.end();
    Emit(at, {{cancel ? "button" : "key", Value(cancel ? "Cancel" : "escape")}, {"held", Value(true)}});
    releases_.push_back({at + Uniform(0.05, 0.4), cancel ? "button" : "key", cancel ? "Cancel" : "escape"});
  }
  if (focused_ && Chance(kFocusLossRate, dt)) {
    focused_ = false;
    Emit(at, {{"focus", Value(false)}});
    releases_.push_back({at + Uniform(0.2, 4.0), "focus", ""});
  }
  if (Chance(kPilotSettingRate, dt)) PlanPilotSetting(at);
  if (const AdSimulator* ads = engine_.GetSystem<AdSimulator>();
      ads && ads->IsShowingFullScreen() && Chance(kAdControlRate, dt)) {
    Emit(at, {{"ads", Value(Pick(5) ? "close" : "click")}});
  }
}

void MonkeySystem::PlanPilotSetting(double at) {
  Value settings = Value::MakeObject();
  switch (Pick(3)) {
    case 0:
      settings.Set("pickups", Value(Pick(2) == 0));
      break;
    case 1:
      // Revives stay on two times in three; pickups above are an even chance.
      settings.Set("revive", Value(Pick(3) != 0));
      break;
    default:
      // Off the course for a while: the tank runs dry.
      if (courseBackAt_ >= 0) return;
      // One detour at a time: while one is open, this case returns without a step and leaves the
      // planned return as it is.
      settings.Set("course", Value(false));
      courseBackAt_ = at + Uniform(60.0, 200.0);
      break;
  }
  Emit(at, {{"autopilot", std::move(settings)}});
}

// Walks from the object up to the root, so a touch on a child of an avoided control counts as one
// on the control.
bool MonkeySystem::Avoided(const GameObject& go) const {
  for (const auto& name : options_.avoidTypes) {
    const TypeInfo* t = TypeRegistry::Instance().Find(name);
    if (!t) continue;
    for (const Transform* node = &go.transform(); node; node = node->Parent())
      for (const auto& c : node->gameObject().Components())
        if (c->IsAlive() && t->isInstance(*c)) return true;
  }
  return false;
}

// Picks one interactable control from both scenes and clicks it by path. With twice, the second
// click is timed 0.03 to 0.3 s later, possibly past steps emitted on the next frames, so appended
// times need not ascend.
void MonkeySystem::PlanClick(double at, bool twice) {
  std::vector<const GameObject*> controls;
  std::vector<const TypeInfo*> avoid;
  for (const auto& name : options_.avoidTypes)
    if (const TypeInfo* t = TypeRegistry::Instance().Find(name)) avoid.push_back(t);
  for (Scene* scene : {&engine_.ActiveScene(), &engine_.PersistentScene()}) {
    for (const auto& go : scene->Objects()) {
      if (!go->IsAlive() || !go->activeInHierarchy()) continue;
      bool clickable = false, avoided = false;
      for (const auto& c : go->Components()) {
        if (!c->IsAlive()) continue;
        // Neither alpha nor canvas is tested, so a control that is still fading can be chosen.
        if (auto* s = dynamic_cast<const Selectable*>(c.get()); s && s->IsInteractable()) clickable = true;
        for (const TypeInfo* t : avoid) avoided = avoided || t->isInstance(*c);
      }
      // Decided after the whole component loop, since a component of an avoided type may come
      // after the Selectable.
      if (clickable && !avoided) controls.push_back(go.get());
    }
  }
  if (controls.empty()) return;
  std::string path = controls[Pick(controls.size())]->Path();
  Emit(at, {{"click", Value(path)}});
  // The second press of an impatient finger, before the first one's effect.
  if (twice) Emit(at + Uniform(0.03, 0.3), {{"click", Value(path)}});
}

void MonkeySystem::PlanAxis(double at) {
  if (axes_.empty()) return;
  const std::string& name = axes_[Pick(axes_.size())];
  // A key axis without gravity is a lever (the throttle): a player sets it
  // and leaves it, mostly well open. Others swing both ways, often centred.
  bool lever = false;
  for (const AxisBinding& a : InputSystem::Of(engine_).Map().Axes())
    lever = lever || (a.name == name && a.source == AxisBinding::Source::Keys && a.gravity == 0.0f);
  // A lever gets 0.4 to 1.0 five times in six, else 0 to 0.4. Another axis gets -1 to 1 three
  // times in four, else exactly 0. No release is queued for either.
  double value = lever ? (Pick(6) ? Uniform(0.4, 1.0) : Uniform(0.0, 0.4)) : (Pick(4) ? Uniform(-1.0, 1.0) : 0.0);
  Emit(at, {{"axis", Value(name)}, {"value", Value(static_cast<float>(value))}});
}

// action is both the JSON member name and the choice of list: anything but "button" draws from
// keys_.
void MonkeySystem::PlanHold(double at, const char* action) {
  const std::vector<std::string>& names = std::string(action) == "button" ? buttons_ : keys_;
  if (names.empty()) return;
  const std::string& name = names[Pick(names.size())];
  Emit(at, {{action, Value(name)}, {"held", Value(true)}});
  // Goes out on the first planned frame that reaches this time, so a hold can last a little longer
  // than drawn.
  releases_.push_back({at + Uniform(0.05, 1.5), action, name});
}

// Emits one touch step per call: down, then 0 to 39 moves, then up. The position is drawn afresh
// for each step, so the finger jumps rather than glides.
void MonkeySystem::PlanDrag(double at) {
  UiSystem& ui = UiSystem::Of(engine_);
  Vector2 screen = ui.ScreenSize();
  auto point = [&] {
    Vector2 p;
    // A few tries for a point off every avoided control (a quit button
    // under a lifted finger ends the run).
    for (int tries = 0; tries < 8; ++tries) {
      p = {static_cast<float>(std::round(Uniform(0.0, screen.x))),
           static_cast<float>(std::round(Uniform(0.0, screen.y)))};
      const PointerTarget* target = ui.TargetAt(p);
      if (!target || !Avoided(target->gameObject())) break;
    }
    return Value::MakeArray({Value(p.x), Value(p.y)});
  };
  Value touch = Value::MakeObject();
  if (!dragging_) {
    dragging_ = true;
    dragPointer_ = static_cast<int>(Pick(2));
    dragMovesLeft_ = static_cast<int>(Pick(40));
    touch.Set("id", Value(dragPointer_));
    touch.Set("phase", Value("down"));
  } else {
    touch.Set("id", Value(dragPointer_));
    // The count is tested before it drops: from 2 the calls give move, move, up and leave -1,
    // which ends the drag below. From 0, up follows down directly.
    touch.Set("phase", Value(dragMovesLeft_-- > 0 ? "move" : "up"));
    if (dragMovesLeft_ < 0) dragging_ = false;
  }
  touch.Set("pos", point());
  Emit(at, {{"touch", std::move(touch)}});
}

// After an erase the same index holds the next entry, so i advances only past entries that are
// kept.
void MonkeySystem::PlanReleases(double at) {
  for (std::size_t i = 0; i < releases_.size();) {
    if (releases_[i].at > at) {
      ++i;
      continue;
    }
    // Copied because the erase destroys the entry that the step is built from.
    Release r = releases_[i];
    releases_.erase(releases_.begin() + static_cast<std::ptrdiff_t>(i));
    if (r.action == "focus") {
      focused_ = true;
      Emit(at, {{"focus", Value(true)}});
    } else {
      Emit(at, {{r.action, Value(r.name)}, {"held", Value(false)}});
    }
  }
}

// members must not be empty and must begin with the pair that names the action, which is read
// before the time is put in front of it.
void MonkeySystem::Emit(double at, std::vector<Value::Member> members) {
  std::string action = members.front().first;
  members.insert(members.begin(), Value::Member{"at", Value(at)});
  std::string text = Value::MakeObject(std::move(members)).ToJson();
  // The step the game gets is the step read back from its text, so a replay
  // of the file feeds the game bit for bit the same input.
  Value parsed;
  std::string error;
  // A step that does not parse reaches neither the game nor the file, so the two still agree.
  if (!ParseJson(text, "monkey step", parsed, error)) {
    Log::Error("monkey: " + error);
    return;
  }
  // The time is taken from the parsed text as well. Appending comes before the file work, so a
  // failed write does not cost the game its input.
  player_.Append({parsed.Find("at")->AsNumber(), action, parsed});
  ++steps_;
  if (script_ && scriptOk_) {
    // Steps back over the 4 bytes of the tail, so the new step overwrites it and a fresh tail
    // follows.
    std::fseek(script_, -static_cast<long>(std::char_traits<char>::length(kTail)), SEEK_END);
    // The first step takes no comma before it. After a failed write scriptOk_ stays false, and
    // later steps go to the game but not to the file.
    scriptOk_ = std::fputs(steps_ == 1 ? "\n  " : ",\n  ", script_) >= 0 && std::fputs(text.c_str(), script_) >= 0 &&
                std::fputs(kTail, script_) >= 0 && std::fflush(script_) == 0;
    if (!scriptOk_) Log::Error("monkey: cannot write the script " + options_.scriptPath);
  }
}

}  // namespace engine
