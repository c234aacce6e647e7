/*
 * Runs the frame loop and ends the lives of components and objects. RegisterActive appends to
 * active_ and its parallel list inherited_, UnregisterActive leaves null holes, Step walks the
 * slots through Visit, and CompactActive closes the holes once the walks are over. Destroy only
 * queues; FlushDestroys hands each entry to DestroyNow, which tears it down and parks its memory
 * in a graveyard until a flush ends. Engines nest through previous_, so they must be destroyed in
 * reverse order of construction.
 */
#include "platform/core/engine.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
}

Engine* Engine::Current() {
  return g_current;
}

Engine::Engine() : routines_(time_), scenes_(*this) {
  previous_ = g_current;
  g_current = this;
  Trace::SetClock(&time_);
  active_.reserve(1024);
  inherited_.reserve(1024);
  pendingStarts_.reserve(256);
  startsScratch_.reserve(256);
}

Engine::~Engine() {
  shuttingDown_ = true;
  // Scenes go first so components can still reach the engine while dying.
  scenes_.Shutdown();
  // Systems outlive the scenes and graveyards, so component destructors can still reach them, and
  // g_current changes last so that Current() answers during the whole teardown.
  routines_.ClearAll();
  componentGraveyard_.clear();
  objectGraveyard_.clear();
  sceneGraveyard_.clear();
  systems_.clear();
  g_current = previous_;
  Trace::SetClock(g_current ? &g_current->time_ : nullptr);
}

void Engine::RegisterActive(Component& c) {
  ++activationVersion_;
  c.activeSlot_ = static_cast<int>(active_.size());
  active_.push_back(&c);
  inherited_.push_back(c.inheritedHooks_);
  if (!c.started_) pendingStarts_.push_back(&c);
}

// Entries are nulled, not erased, because a callback may end a component while Step or RunStarts
// walks these lists by position.
void Engine::UnregisterActive(Component& c) {
  ++activationVersion_;
  if (c.activeSlot_ >= 0 && static_cast<std::size_t>(c.activeSlot_) < active_.size() &&
      active_[static_cast<std::size_t>(c.activeSlot_)] == &c) {
    active_[static_cast<std::size_t>(c.activeSlot_)] = nullptr;
    ++activeHoles_;
  }
  c.activeSlot_ = -1;
  auto it = std::find(pendingStarts_.begin(), pendingStarts_.end(), &c);
  if (it != pendingStarts_.end()) *it = nullptr;
}

std::size_t Engine::ActiveComponentCount() const {
  return active_.size() - activeHoles_;
}

// Learns inherited hooks lazily. For a class without OnFrame, the first visit lets the base hook
// run and set bit 2 in inheritedHooks_, the second copies that bit to inherited_, and from the
// third on the first test returns without touching the component.
Component* Engine::Visit(std::size_t slot, std::uint8_t hook) {
  if (inherited_[slot] & hook) return nullptr;
  Component* c = active_[slot];
  if (!c || !c->started_) return nullptr;
  // Read before the call, never after: the call may end the component.
  if (c->inheritedHooks_ & hook) {
    inherited_[slot] |= hook;
    return nullptr;
  }
  return c;
}

// Closes holes in place, keeping the order: [A, null, C] becomes [A, C] and C's activeSlot_ goes
// from 2 to 1. Must not run during a walk, since slots shift.
void Engine::CompactActive() {
  if (activeHoles_ == 0) return;
  std::size_t w = 0;
  for (std::size_t r = 0; r < active_.size(); ++r) {
    if (Component* c = active_[r]) {
      c->activeSlot_ = static_cast<int>(w);
      inherited_[w] = inherited_[r];
      active_[w++] = c;
    }
  }
  active_.resize(w);
  inherited_.resize(w);
  activeHoles_ = 0;
}

void Engine::RunStarts() {
  // Starts may enable further components; loop until none is pending.
  while (!pendingStarts_.empty()) {
    startsScratch_.swap(pendingStarts_);
    pendingStarts_.clear();
    for (Component* c : startsScratch_) {
      // A component switched off and on again by an earlier OnStarted can stand in both lists;
      // started_ keeps it to one start. One that is off now is dropped and queued again when next
      // enabled.
      if (!c || c->started_ || !c->enabledState_) continue;
      c->started_ = true;
      c->OnStarted();
    }
    startsScratch_.clear();
  }
}

// Systems are walked by index: a component may add a system (X::Of) from a
// callback that a system runs, and the walk must survive the vector growing.
void Engine::Step(double realDelta) {
  time_.BeginFrame(realDelta);
  scenes_.ProcessDue(time_.FrameCount());
  for (std::size_t si = 0; si < systems_.size(); ++si) systems_[si]->FrameBegin();
  RunStarts();

  int steps = time_.TakePhysicsSteps(kMaxPhysicsStepsPerFrame);
  for (int i = 0; i < steps; ++i) {
    time_.SetInPhysicsStep(true);
    // The count is taken before the walk: components registered meanwhile land at or beyond n and
    // wait for a later walk. Indexing also survives active_ reallocating.
    std::size_t n = active_.size();
    for (std::size_t k = 0; k < n; ++k) {
      if (Component* c = Visit(k, Component::kInheritsPhysicsStep)) c->OnPhysicsStep();
    }
    float dt = time_.FixedDeltaTime();
    for (std::size_t si = 0; si < systems_.size(); ++si) systems_[si]->PhysicsStep(dt);
    time_.AdvanceFixedTime();
    time_.SetInPhysicsStep(false);
    // Inside the loop, so a component enabled in step 1 of 3 is started here and gets its first
    // OnPhysicsStep in step 2.
    RunStarts();
  }

  std::size_t n = active_.size();
  for (std::size_t k = 0; k < n; ++k) {
    if (Component* c = Visit(k, Component::kInheritsFrame)) c->OnFrame();
  }
  routines_.RunDue();
  n = active_.size();
  for (std::size_t k = 0; k < n; ++k) {
    if (Component* c = Visit(k, Component::kInheritsLateFrame)) c->OnLateFrame();
  }
  for (std::size_t si = 0; si < systems_.size(); ++si) systems_[si]->Render();
  routines_.RunEndOfFrame();
  // Destruction leaves holes in active_, so it precedes compaction.
  FlushDestroys();
  CompactActive();
  for (std::size_t si = 0; si < systems_.size(); ++si) systems_[si]->FrameEnd();
}

// An object of the active scene hides one of the same name in the persistent scene.
GameObject* Engine::FindObject(std::string_view name, bool includeInactive) const {
  if (GameObject* go = scenes_.Active().FindObject(name, includeInactive)) return go;
  return scenes_.Persistent().FindObject(name, includeInactive);
}

// Moves the whole tree, so marking a child takes its parents and siblings along.
void Engine::MarkPersistent(GameObject& go) {
  GameObject* root = &go.transform().Root()->gameObject();
  Scene* from = root->scene();
  if (from == &scenes_.Persistent()) return;
  from->TransferTree(root, scenes_.Persistent());
}

void Engine::Destroy(GameObject* go) {
  // Queueing an object twice is harmless: DestroyNow ignores one that is already dead.
  if (!go || !go->IsAlive()) return;
  destroyQueue_.emplace_back(go);
}

void Engine::Destroy(Component* c) {
  if (!c || !c->IsAlive() || c->destroyRequested_) return;
  c->destroyRequested_ = true;
  destroyQueue_.emplace_back(c);
}

void Engine::DestroyImmediate(Component* c) {
  if (c && c->IsAlive()) DestroyNow(c);
}

void Engine::EndEnabled(Component& c) {
  if (!c.enabledState_) return;
  // Cleared before OnDisabled, so a callback that disables the component again finds nothing left
  // to do.
  c.enabledState_ = false;
  UnregisterActive(c);
  c.OnDisabled();
}

void Engine::TearDown(Component& c) {
  if (c.destroyed_) return;
  c.destroyRequested_ = true;
  // Its routines end and its delayed calls are dropped with it: a call of a
  // destroyed host never runs, and must not wait in the queue either.
  routines_.StopAll(c);
  routines_.CancelCalls(c);
  EndEnabled(c);
  // Set between the two callbacks: during OnDestroyed, SetEnabledSwitch does nothing and
  // StartRoutine refuses.
  c.destroyed_ = true;
  if (c.loaded_) c.OnDestroyed();
  c.MarkDead();
}

void Engine::DestroyNow(Component* c) {
  if (!c || c->destroyed_) return;
  TearDown(*c);
  auto& list = c->owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
  if (it != list.end()) {
    componentGraveyard_.push_back(std::move(*it));
    list.erase(it);
  }
}

namespace {
// Lists a parent before its children, which is also the order in which DestroyNow tears them down.
void CollectTree(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* t : go->transform().Children()) CollectTree(&t->gameObject(), out);
}
}  // namespace

void Engine::DestroyNow(GameObject* go) {
  if (!go || !go->IsAlive()) return;
  std::vector<GameObject*> tree;
  CollectTree(go, tree);
  // Deactivation comes first, while the whole tree is intact. All components are then torn down
  // before any object is marked dead, so OnDestroyed can still use the other objects of the tree.
  if (go->activeInHierarchy()) go->Deactivate();
  // By index: OnDestroyed may add components to an object being destroyed.
  for (GameObject* g : tree)
    for (std::size_t i = 0; i < g->components_.size(); ++i) TearDown(*g->components_[i]);
  for (GameObject* g : tree) g->MarkDead();
  go->transform().DetachFromParent();
  Scene* scene = go->scene();
  for (GameObject* g : tree) {
    auto& objs = scene->objects_;
    auto it = std::find_if(objs.begin(), objs.end(), [&](auto& p) { return p.get() == g; });
    if (it != objs.end()) {
      objectGraveyard_.push_back(std::move(*it));
      objs.erase(it);
    }
  }
  scene->RemoveRoot(go);
}

void Engine::UnloadScene(Scene& scene) {
  // Systems are told first, while the scene's objects are still alive.
  for (std::size_t si = 0; si < systems_.size(); ++si) systems_[si]->SceneUnloading(scene);
  // A copy of weak references, since callbacks run by Deactivate may change roots_ or destroy a
  // later root.
  std::vector<Ref<GameObject>> roots(scene.roots_.begin(), scene.roots_.end());
  for (auto& r : roots)
    if (GameObject* go = r.Get(); go && go->activeInHierarchy()) go->Deactivate();
  for (auto& go : scene.objects_)
    for (std::size_t i = 0; i < go->components_.size(); ++i) TearDown(*go->components_[i]);
  for (auto& go : scene.objects_) go->MarkDead();
}

void Engine::FlushDestroys() {
  // Destruction may request more destruction (OnDestroyed): drain until empty.
  while (!destroyQueue_.empty()) {
    std::vector<Ref<Object>> queue;
    // Swapping gives requests made during this pass a fresh queue, so the vector being walked
    // never grows; the outer loop picks them up.
    queue.swap(destroyQueue_);
    for (auto& ref : queue) {
      Object* o = ref.Get();
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyNow(go);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        DestroyNow(c);
      }
    }
  }
  componentGraveyard_.clear();
  objectGraveyard_.clear();
  sceneGraveyard_.clear();
}

void Engine::SetFocus(bool focused) {
  focused_ = focused;
  // Works on a copy of references because a focus callback may register, disable or destroy
  // components.
  std::vector<Ref<Component>> comps;
  for (Component* c : active_)
    if (c) comps.emplace_back(c);
  for (auto& r : comps)
    if (Component* c = r.Get()) c->OnFocusChanged(focused);
}

void Engine::OpenLink(const std::string& url) {
  Log::Info("open link: " + url);
  if (Trace::Enabled()) {
    std::string args = "[";
    // The array is passed on as raw text, so the URL has to be escaped here.
    Trace::AppendEscaped(args, url);
    args += "]";
    Trace::Begin("sdk").Str("service", "platform").Str("op", "OpenURL").Raw("args", args).End();
  }
}

void Engine::SetTargetFrameRate(int fps) {
  targetFrameRate_ = fps;
  if (Trace::Enabled())
    Trace::Begin("sdk")
        .Str("service", "platform")
        .Str("op", "SetTargetFrameRate")
        .Raw("args", "[" + std::to_string(fps) + "]")
        .End();
}

void Engine::SetScreenSleep(bool mayDim) {
  if (Trace::Enabled())
    Trace::Begin("sdk")
        .Str("service", "platform")
        .Str("op", "SetScreenSleep")
        .Raw("args", mayDim ? "[true]" : "[false]")
        .End();
}

}  // namespace engine
