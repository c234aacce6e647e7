// Analytics_Custom: progression names, statuses, single instance, impression
// forwarding.
#include "services/analytics_custom.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/scene_io/json.h"
#include "platform/sdk/ad_simulator.h"
#include "platform/sdk/analytics_simulator.h"
#include "registration/register_all.h"
#include "support/engine_fixture.h"

namespace {

using engine::Value;

// Runs the component against a simulated analytics backend and checks what reaches it. SetUp
// registers the types and adds the simulator before a test creates the component with Service().
// Tests then call the component and read the result back, either as parsed JSON lines through
// Progressions() or directly from sim_.
class AnalyticsCustomTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    RegisterAllTypes();
    // Ownership moves to the engine here; sim_ is only a borrowed pointer to the added system.
    sim_ = Engine().AddSystem(std::make_unique<engine::AnalyticsSimulator>(Engine(), ""));
  }
  Analytics_Custom* Service(const std::string& name = "Services") {
    return Create(name)->AddComponent<Analytics_Custom>();
  }
  // (status, name) of every progression event recorded so far.
  std::vector<std::pair<std::string, std::string>> Progressions() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const std::string& line : sim_->Recorded()) {
      Value v;
      std::string err;
      // EXPECT rather than ASSERT, because the fatal gtest macros need a function that returns
      // void.
      EXPECT_TRUE(engine::ParseJson(line, "analytics", v, err)) << err;
      if (v.Find("event")->AsString() == "progression")
        out.emplace_back(v.Find("status")->AsString(), v.Find("progression01")->AsString());
    }
    return out;
  }
  engine::AnalyticsSimulator* sim_ = nullptr;
};

TEST_F(AnalyticsCustomTest, ProgressionNameIsThePrefixFollowedByTheLevel) {
  Analytics_Custom* a = Service();
  // The prefix "00" goes in front of the plain decimal number and is not padding to a width: 7
  // gives "007", 12 gives "0012" and -3 gives "00-3".
  const std::pair<int, const char*> cases[] = {{0, "000"}, {7, "007"}, {12, "0012"}, {-3, "00-3"}, {123, "00123"}};
  for (const auto& [level, name] : cases) {
    SCOPED_TRACE(level);
    a->LevelStart(level);
    // Calling back() on an empty vector is undefined, so the test has to stop here if nothing was
    // recorded.
    ASSERT_FALSE(Progressions().empty());
    EXPECT_EQ(Progressions().back(), std::make_pair(std::string("start"), std::string(name)));
  }
}

TEST_F(AnalyticsCustomTest, EachOperationSendsItsStatus) {
  Analytics_Custom* a = Service();
  a->LevelStart(4);
  a->LevelFail(4);
  a->LevelPass(4);
  using P = std::pair<std::string, std::string>;
  EXPECT_EQ(Progressions(), (std::vector<P>{{"start", "004"}, {"fail", "004"}, {"complete", "004"}}));
}

TEST_F(AnalyticsCustomTest, SecondInstanceRemovesItselfAndTheSdkStartsOnce) {
  EXPECT_EQ(Analytics_Custom::instance.Get(), nullptr);
  Analytics_Custom* first = Service("First");
  engine::GameObject* other = Create("Second");
  other->AddComponent<Analytics_Custom>();
  EXPECT_EQ(Analytics_Custom::instance.Get(), first);
  // No frame runs in between: the surplus component is already gone when AddComponent returns,
  // while its object stays alive.
  EXPECT_EQ(other->GetComponent<Analytics_Custom>(), nullptr);
  EXPECT_TRUE(other->IsAlive());
  EXPECT_EQ(first->gameObject().scene(), &Engine().PersistentScene());
  EXPECT_EQ(sim_->InitializeCount(), 1);
}

TEST_F(AnalyticsCustomTest, AdImpressionsAreForwardedOnceStarted) {
  engine::AdSimulatorSettings s;
  s.initLatency = 0;
  auto* ads = Engine().AddSystem(std::make_unique<engine::AdSimulator>(Engine(), s));
  Service();
  ads->InitializeSdk();
  Step();
  ads->CreateBanner("b", engine::BannerPosition::TopCenter);
  ads->ShowBanner("b");
  Step();
  // Exactly one record also shows that starting the service adds no event of its own. The fatal
  // form guards the index below.
  ASSERT_EQ(sim_->Recorded().size(), 1u);
  EXPECT_NE(sim_->Recorded()[0].find(R"("event":"ad_impression")"), std::string::npos);
}

}  // namespace
