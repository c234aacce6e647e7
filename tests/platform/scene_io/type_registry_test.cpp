// The registry's own rules: names from the class, read-only state from
// members and getters, inherited fields, and the registration mistakes that
// stop a debug build.
#include "platform/scene_io/type_registry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/physics/rigidbody.h"

namespace {

// Has no Reflect of its own, so each test chooses what to register for it from outside.
class Gauge : public engine::Behaviour {
 public:
  int needle = 3;
  float Reading() const { return 1.5f * static_cast<float>(needle); }
};

// The base whose two fields the derived panels inherit. Its "width" stores a value unchanged,
// which is how the tests tell it from the doubling property.
class Panel : public engine::Behaviour {
 public:
  int width = 2;
  int height = 1;
  static void Reflect(engine::TypeBuilder<Panel>& t) {
    t.Field("width", &Panel::width).Field("height", &Panel::height);
  }
};

// Its own "width" is a property that doubles what the scene says, registered
// before the inherited fields (WidePanel) or after them (TallPanel).
class WidePanel : public Panel {
 public:
  // The name "width" is already taken when Inherit runs, so Inherit has to pass over Panel's field
  // and add only "height".
  static void Reflect(engine::TypeBuilder<WidePanel>& t) {
    t.Property<int>(
         "width", [](const WidePanel& p) { return p.width; }, [](WidePanel& p, int v) { p.width = 2 * v; })
        .Inherit<Panel>();
  }
};

class TallPanel : public Panel {
 public:
  // Here Panel's "width" is in place first, so the property has to take it over. Replacing an
  // inherited field is allowed, unlike registering a type's own field twice.
  static void Reflect(engine::TypeBuilder<TallPanel>& t) {
    t.Inherit<Panel>().Property<int>(
        "width", [](const TallPanel& p) { return p.width; }, [](TallPanel& p, int v) { p.width = 2 * v; });
  }
};

namespace inner {
// Must stay out of the registry: the last test depends on Nested finding its base missing.
class Unregistered : public engine::Behaviour {};
class Nested : public Unregistered {};
}  // namespace inner

TEST(TypeRegistryTest, ClassNamesAreTheUnqualifiedNames) {
  EXPECT_EQ(engine::ClassNameOf<Gauge>(), "Gauge");
  EXPECT_EQ(engine::ClassNameOf<engine::Rigidbody>(), "Rigidbody");
  EXPECT_EQ(engine::ClassNameOf<inner::Nested>(), "Nested");
  // A local registry keeps this registration away from other tests. Add without a name falls back
  // on the class name, which is why Find("Gauge") succeeds.
  engine::TypeRegistry registry;
  registry.Add<Gauge>();
  const engine::TypeInfo* info = registry.Find("Gauge");
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->create != nullptr);
}

// The three forms are a data member, a const member function and a callable taking the object.
// With needle at 4 they give 4, 1.5 * 4 = 6 and 2 * 4 = 8.
TEST(TypeRegistryTest, ReadOnlyStateComesFromMembersGettersOrCallables) {
  engine::TypeRegistry registry;
  registry.Add<Gauge>()
      .ReadOnly("needle", &Gauge::needle)
      .ReadOnly("reading", &Gauge::Reading)
      .ReadOnly("twice", [](const Gauge& g) { return 2 * g.needle; });
  const engine::TypeInfo* info = registry.Find("Gauge");
  ASSERT_NE(info, nullptr);
  Gauge g;
  // Differs from the default of 3, so a getter that read some other instance would be noticed.
  g.needle = 4;
  struct Case {
    const char* field;
    double value;
  };
  for (const Case& c : {Case{"needle", 4}, Case{"reading", 6}, Case{"twice", 8}}) {
    SCOPED_TRACE(c.field);
    const engine::FieldInfo* f = info->FindField(c.field);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->readOnly);
    EXPECT_FALSE(f->set);
    EXPECT_EQ(f->get(g).AsNumber(), c.value);
  }
}

TEST(TypeRegistryTest, AnInheritedFieldNeverReplacesTheTypesOwn) {
  engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
  // The base goes first, because inheriting from a type that is not registered yet is an error.
  registry.Add<Panel>();
  registry.Add<WidePanel>();
  registry.Add<TallPanel>();
  struct NoReferences : engine::ReadContext {
    engine::GameObject* ResolveObject(std::string_view) override { return nullptr; }
  } ctx;
  // Writes 5 through the registered setter and reads the width back: 10 if the type's own property
  // is in force, 5 if Panel's field won. The result is -1 when the type or a field is missing,
  // when the setter reports a problem, or when there are not exactly two fields, as a second
  // "width" would make three.
  auto widthSetTo5 = [&](const char* type, Panel& p) {
    const engine::TypeInfo* info = registry.Find(type);
    if (!info || !info->FindField("height") || info->fields.size() != 2) return -1;
    const engine::FieldInfo* width = info->FindField("width");
    if (!width || !width->set(p, engine::Value(5), ctx).empty()) return -1;
    return static_cast<int>(width->get(p).AsNumber());
  };
  WidePanel wide;
  TallPanel tall;
  EXPECT_EQ(widthSetTo5("WidePanel", wide), 10);
  EXPECT_EQ(widthSetTo5("TallPanel", tall), 10);
}

TEST(TypeRegistryTest, RegistrationMistakesStopADebugBuildNamingTheMistake) {
#ifdef NDEBUG
  GTEST_SKIP() << "registration mistakes are fatal only in debug builds";
#else
  // In this style the child process starts the test binary afresh and runs up to the statement
  // expected to die, which avoids forking with other threads running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* what;
    // Kept as a function so that nothing happens while the table is built. EXPECT_DEATH calls it
    // in a child process, so the parent's shared registry never receives Nested.
    std::function<void()> mistake;
    // Matched as a regular expression against what the dying process writes to stderr.
    const char* logged;
  };
  const Case cases[] = {
      {"a type again under another name",
       [] {
         engine::TypeRegistry r;
         r.Add<Gauge>("Gauge");
         r.Add<Gauge>("Meter");
       },
       "type registry: type 'Gauge' is registered again as 'Meter'"},
      {"one name for two types",
       [] {
         engine::TypeRegistry r;
         r.Add<Gauge>("Dial");
         r.Add<Panel>("Dial");
       },
       "type registry: the name 'Dial' is given to two types"},
      {"a field registered twice",
       [] {
         // The two registrations differ in kind, one writable and one read-only, but the name
         // alone decides that they clash.
         engine::TypeRegistry r;
         r.Add<Gauge>().Field("needle", &Gauge::needle).ReadOnly("needle", &Gauge::Reading);
       },
       "type registry: type 'Gauge' registers field 'needle' twice"},
      {"inheriting from an unregistered base",
       [] { engine::TypeRegistry::Instance().Add<inner::Nested>().Inherit<inner::Unregistered>(); },
       "type registry: type 'Nested' inherits from 'Unregistered', which is not registered yet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DEATH(c.mistake(), c.logged);
  }
#endif
}

}  // namespace
