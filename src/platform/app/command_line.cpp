/*
 * Turns the program's arguments into RunOptions and checks them before a run begins.
 * ParseCommandLine reads the options one by one, checks each value as it comes, and tests
 * combinations only after the last argument, so the order of options does not matter.
 * CheckOutputFiles then works on the filled options and looks at the places where output files
 * would go. Both report the first problem through a false return and a message in error.
 */
#include "platform/app/command_line.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "platform/core/number_text.h"

namespace engine {

namespace {
using numbers::ParseDouble;
// Gives the options one short name for reading a 64-bit integer. The limits differ from option to
// option, so each caller checks its own range.
bool ParseInt(const std::string& s, std::int64_t& out) {
  return numbers::ParseInteger(s, out);
}
}  // namespace

// This text is kept by hand beside the parser: limits such as 1..1000 for --fps or 0 to 1e9 for
// --seconds are written again in ParseCommandLine, and a change there must be repeated here. The
// raw string keeps its line breaks and quotes exactly as typed.
const char* HelpText() {
  return R"(usage: volant [--headless] [--fps N] [--seconds S | --frames N] [--scene INDEX|NAME]
              [--prefs DIR] [--script FILE] [--trace FILE|-] [--dump FILE] [--seed N]
              [--assets DIR] [--screenshot FILE] [--window WxH] [--input MODE] [--debug-log]
              [--autopilot [--novice]] [--monkey SEED [--monkey-script FILE]] [--invariants]

  --headless        no window and no audio device; every frame advances real time
                    by exactly 1/fps and nothing sleeps (runs as fast as the CPU allows)
  --fps N           frames per second of the headless clock (default 60, 1..1000)
  --seconds S       quit after S seconds of real (headless: simulated) time,
                    0 to 1e9
  --frames N        quit after N frames
  --scene X         start at build scene X (index or name) instead of 0
  --prefs DIR       keep the preference store (prefs.json) in DIR instead of
                    $XDG_DATA_HOME/volant (or ~/.local/share/volant)
  --script FILE     run the steps of a JSON script (see below)
  --trace FILE      write a JSON Lines trace to FILE ("-": standard output)
  --dump FILE       write the state of every scene object as JSON at exit
                    (every output file's folder is checked before the run)
  --seed N          the seed of every random draw (default fixed, so runs repeat)
  --assets DIR      the assets folder (default: the source tree's assets)
  --screenshot FILE write the last frame as PNG (window mode, with --frames),
                    at the window's size; the game clock then advances
                    1/fps per frame, so the picture shows the same moment
                    however fast the machine draws
  --window WxH      the window (and, headless, the screen the UI lays out
                    on) is W by H pixels, e.g. 2340x1080 for a phone held
                    sideways; without it the stored setting "WindowWidth" /
                    "WindowHeight" is used when both are set, else 1280x720
  --input MODE      "desktop" (keyboard, mouse, gamepad through assets/input.json)
                    or "mobile" (touch stick, tilt); default: desktop in a
                    window, mobile headless, unless the build setting says
  --debug-log       also log debug lines (per-step diagnostics)
  --autopilot       the game plays itself as a player would (menus through the
                    UI, flight through the player's input axes) and prints a
                    report of each flight; without --prefs it uses a fresh
                    temporary preference store
  --novice          with --autopilot: fly as a newcomer would: only what the
                    screen shows (the shown ring's place on it), about 0.3 s
                    late, in short digital taps on the keys (--input desktop)
                    or the touch stick and throttle lever (--input mobile)
  --monkey SEED     random-play soak run: random but plausible input (clicks on
                    any interactable control, axes, buttons, keys, drags, tilt,
                    focus losses) from SEED, written as a script, with the
                    invariants checked after every frame (see --invariants);
                    without --prefs it uses a fresh temporary preference store;
                    cannot be combined with --script
  --monkey-script FILE
                    where --monkey writes its script (default
                    volant-monkey-SEED.json in $TMPDIR or /tmp; the starting
                    store goes beside it as FILE.prefs.json); with
                    --autopilot the pilot plays and the monkey interrupts it
                    (pauses, double presses, focus losses, ad controls, the
                    pilot's settings, spells of random input); the replay is
                    --script FILE --autopilot --invariants
  --invariants      check after every frame that no pose, velocity or UI value
                    is NaN or infinite, the time scale is in [0, 1], no routine
                    or delayed call outlives its host, and every static event
                    holds only live subscribers, no more after a reload than
                    after the first load; a break stops the run (exit status 3)
  --help            this text

Script: {"steps": [{"at": SECONDS, ACTION}, ...]}. "at" is real time since
start; a step runs at the start of the first frame whose real time is at or
past it, before that frame's physics and frame steps, in file order. Actions:
  {"call": "Type.Operation", "args": [...], "object": "Name"?}
  {"set": "Type.field", "value": V, "object": "Name"?}
  {"pref": "key", "value": N}      {"focus": true|false}      {"quit": true}
  and those added by the engine layers (input, UI, physics), e.g. "axis",
  "button", "key", "accel", "touch", "click", "move".
A step whose target is missing logs a warning and the run goes on; a step
with a key its action does not take is refused when the script is read
(exit status 2), and an axis or key that no binding knows is warned about.
Numbers are read whole and must be finite; floats must fit a float.

Trace: one JSON object per line with "f" (frame), "rt" (real time, s), "gt"
(scaled game time, s), "k" (kind): event, log, timescale, fixeddt, scene,
pref, active, enabled, sdk, script, audio, ui, invariant, autopilot,
feedback (rings passed, crashes).

Environment: VOLANT_ASSETS (assets folder), VOLANT_ADS_SDK_KEY (the ad SDK
key; never logged or traced), VOLANT_ADS_SIM="key=value,..." (ad simulator
settings for testing: fill rate, load failures, display failures, ...),
SDL_VIDEODRIVER=offscreen (render without a display).

Exit status: 0 normal end; 2 bad command line or unreadable/malformed input
file (the message names the file and position); 1 internal error; 3 an
invariant broke (the message names the frame, the invariant and, for
--monkey, the command that replays the run).
)";
}

// On false, o may already hold the options read before the bad one, so it should not be used for a
// run. A repeated option overwrites its field, so the last one counts, while those stored in
// o.extra add an entry each time.
bool ParseCommandLine(int argc, const char* const* argv, RunOptions& o, std::string& error) {
  // Takes the argument after the option and moves the loop's own index past it, so the value is
  // not read as an option next. A leading dash has no special meaning here, which is what lets
  // "--trace -" through.
  auto need = [&](int& i, const char* name, std::string& value) {
    // For "volant --fps" argc is 2 and i is 1, so 2 >= 2 reports the missing value instead of
    // reading past the arguments.
    if (i + 1 >= argc) {
      error = std::string(name) + " needs a value";
      return false;
    }
    value = argv[++i];
    return true;
  };
  // Index 0 is the program's name, so the options begin at 1.
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      // Reading goes on after this, so a bad option later on the line still ends in an error.
      o.help = true;
    } else if (a == "--debug-log") {
      o.debugLog = true;
    } else if (a == "--autopilot") {
      o.autopilot = true;
    } else if (a == "--novice") {
      // Options without a field of their own travel in o.extra as name and value; a plain switch
      // has an empty value.
      o.extra.emplace_back("novice", "");
    } else if (a == "--monkey") {
      std::int64_t n;
      if (!need(i, "--monkey", v)) return false;
      // The order matters: n has no value until ParseInt succeeds, and the short circuit keeps it
      // from being compared before that.
      if (!ParseInt(v, n) || n < 0) {
        error = "--monkey needs a seed, an integer >= 0, got '" + v + "'";
        return false;
      }
      // The sign was checked above, so the cast keeps the value; the largest seed is that of a
      // signed 64-bit integer.
      o.monkeySeed = static_cast<std::uint64_t>(n);
    } else if (a == "--monkey-script") {
      if (!need(i, "--monkey-script", v)) return false;
      o.extra.emplace_back("monkey-script", v);
    } else if (a == "--invariants") {
      o.extra.emplace_back("invariants", "");
    } else if (a == "--fps") {
      std::int64_t n;
      if (!need(i, "--fps", v)) return false;
      if (!ParseInt(v, n) || n < 1 || n > 1000) {
        error = "--fps must be an integer from 1 to 1000, got '" + v + "'";
        return false;
      }
      // At most 1000 by now, so narrowing to int loses nothing.
      o.fps = static_cast<int>(n);
    } else if (a == "--seconds") {
      double s;
      if (!need(i, "--seconds", v)) return false;
      // Bounded so that seconds x fps is a frame count with room to spare.
      if (!ParseDouble(v, s) || s < 0 || s > kMaxSeconds) {
        error = "--seconds must be a number from 0 to 1e9, got '" + v + "'";
        return false;
      }
      // With the highest --fps this allows 1e9 × 1000 = 1e12 frames, far inside a 64-bit count.
      o.seconds = s;
    } else if (a == "--frames") {
      std::int64_t n;
      if (!need(i, "--frames", v)) return false;
      if (!ParseInt(v, n) || n < 0) {
        error = "--frames must be an integer >= 0, got '" + v + "'";
        return false;
      }
      o.frames = n;
    } else if (a == "--seed") {
      std::int64_t n;
      if (!need(i, "--seed", v)) return false;
      if (!ParseInt(v, n) || n < 0) {
        error = "--seed must be an integer >= 0, got '" + v + "'";
        return false;
      }
      o.seed = static_cast<std::uint64_t>(n);
    } else if (a == "--scene") {
      // Kept as text because it may be an index or a name; whether such a scene exists is not
      // checked here.
      if (!need(i, "--scene", o.scene)) return false;
    } else if (a == "--prefs") {
      if (!need(i, "--prefs", o.prefsDir)) return false;
    } else if (a == "--script") {
      if (!need(i, "--script", o.scriptFile)) return false;
    } else if (a == "--trace") {
      if (!need(i, "--trace", o.traceFile)) return false;
    } else if (a == "--dump") {
      if (!need(i, "--dump", o.dumpFile)) return false;
    } else if (a == "--assets") {
      if (!need(i, "--assets", o.assetsDir)) return false;
    } else if (a == "--input") {
      if (!need(i, "--input", o.inputMode)) return false;
      // The comparison is exact, so "Mobile" is refused.
      if (o.inputMode != "mobile" && o.inputMode != "desktop") {
        error = "--input must be mobile or desktop, got '" + o.inputMode + "'";
        return false;
      }
    } else if (a == "--window") {
      if (!need(i, "--window", v)) return false;
      // The first "x" divides the text: in "2340x1080" it is at 4, so "2340" becomes the width and
      // the text from 5 on, "1080", the height.
      std::size_t x = v.find('x');
      std::int64_t w = 0, h = 0;
      // The missing "x" has to be tested first: npos + 1 wraps round to 0, and the whole text
      // would then be read as the height. The upper limit also keeps both numbers within int for
      // the casts below.
      if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 64 || h < 64 ||
          w > 16384 || h > 16384) {
        error = "--window needs WIDTHxHEIGHT in pixels, each 64 to 16384, such as 2340x1080, got '" + v + "'";
        return false;
      }
      o.windowWidth = static_cast<int>(w);
      o.windowHeight = static_cast<int>(h);
    } else if (a == "--screenshot") {
      if (!need(i, "--screenshot", o.screenshotFile)) return false;
    } else {
      // Options are matched whole, so a bare word and a joined form such as "--fps=60" end here
      // too.
      error = "unknown option '" + a + "' (see --help)";
      return false;
    }
  }
  // The monkey produces the script of its run, so a script to be played leaves two sources of
  // input; the pair is refused whichever came first.
  if (o.monkeySeed && !o.scriptFile.empty()) {
    error = "--monkey plays and writes its own script; it cannot be combined with --script";
    return false;
  }
  bool novice = false;
  // Searches the extras for the switch stored by the loop, as it has no field in RunOptions.
  for (const auto& [name, value] : o.extra) novice = novice || name == "novice";
  if (novice && !o.autopilot) {
    error = "--novice is a profile of --autopilot; give both";
    return false;
  }
  // Each sets its own end of the run, so only one may be given.
  if (o.seconds && o.frames) {
    error = "--seconds and --frames cannot be combined";
    return false;
  }
  return true;
}

}  // namespace engine

namespace engine {

namespace {
// Empty when `file` can be created or replaced, else why not.
std::string OutputProblem(const std::string& file) {
  namespace fs = std::filesystem;
  // Passing an error code keeps these filesystem queries from throwing; a query that fails answers
  // false, which the tests below turn into a message where a folder is required.
  std::error_code ec;
  // A folder of that name cannot be replaced by a file, so it is ruled out before its parent is
  // looked at.
  if (fs::is_directory(file, ec)) return "it is a folder";
  fs::path parent = fs::path(file).parent_path();
  // A bare name such as "out.json" has an empty parent path and means the working directory;
  // "runs/out.json" gives "runs".
  if (parent.empty()) parent = ".";
  if (!fs::exists(parent, ec)) return "the folder " + parent.string() + " does not exist";
  if (!fs::is_directory(parent, ec)) return parent.string() + " is not a folder";
  // Creating a file in a folder takes both write and search permission on it. access() answers for
  // the process's real user ID.
  if (::access(parent.c_str(), W_OK | X_OK) != 0) return "the folder " + parent.string() + " is not writable";
  return {};
}
}  // namespace

// Creates and opens nothing, so a refused run leaves no file behind. It needs the options already
// parsed and stops at the first problem, with a message such as "--dump out/a.json: cannot write
// the file: the folder out does not exist".
bool CheckOutputFiles(const RunOptions& o, std::string& error) {
  std::vector<std::pair<const char*, std::string>> outputs = {{"--dump", o.dumpFile},
                                                              {"--screenshot", o.screenshotFile}};
  // A trace to "-" goes to standard output, so there is no folder to check.
  if (o.traceFile != "-") outputs.emplace_back("--trace", o.traceFile);
  for (const auto& [name, value] : o.extra)
    if (name == "monkey-script") outputs.emplace_back("--monkey-script", value);
  for (const auto& [option, file] : outputs) {
    // An empty name means there is no file to write for that option.
    if (file.empty()) continue;
    if (std::string why = OutputProblem(file); !why.empty()) {
      error = std::string(option) + " " + file + ": cannot write the file: " + why;
      return false;
    }
  }
  return true;
}

}  // namespace engine
