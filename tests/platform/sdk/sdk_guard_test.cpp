// The SDK boundary: nothing thrown passes it, and each failure is logged once.
#include "platform/sdk/sdk_guard.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace {

// Runs engine::SdkGuarded over a table of callables that return normally, throw a standard
// exception, throw one whose what() is empty, or throw a plain int. A sink on the engine log
// gathers the Error lines of each case, so the returned flag and the exact logged text are checked
// together.
struct EmptyMessage : std::exception {
  const char* what() const noexcept override { return ""; }
};

TEST(SdkGuardTest, ACallThatThrowsIsLoggedOnceAndReportedAsFailed) {
  struct Case {
    const char* what;
    std::function<void()> call;
    bool ok;
    std::vector<std::string> logged;
  };
  const Case cases[] = {
      {"nothing thrown", [] {}, true, {}},
      {"a standard exception",
       [] { throw std::runtime_error("ad simulator: the show call failed"); },
       false,
       {"ad simulator: the show call failed"}},
      {"an exception without a message", [] { throw EmptyMessage(); }, false, {"showing an ad failed"}},
      {"something else thrown", [] { throw 42; }, false, {"showing an ad failed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> errors;
    int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    bool ok = engine::SdkGuarded("showing an ad", c.call);
    // The sink writes to the loop's own errors vector by reference, so it has to go before the
    // iteration ends and the vector with it.
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(errors, c.logged);
  }
}

}  // namespace
