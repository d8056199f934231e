/*
 * Turns the words of the command line into an Options, or stops at the first bad one with a
 * message. parseOptions looks up each flag that takes a value in a table of setters. A setter
 * writes into the Options being built and returns an empty string, or returns the phrase that
 * completes "FLAG needs ..., not ...". prefValue speaks the same phrases, since the --set setter
 * passes its why straight on. Rules about flags that exclude or need each other run after the
 * loop, so the order of the flags does not matter.
 */
#include "app/options.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "frontend/pref_keys.h"

namespace app {

namespace {

// The whole text as a number of type T: no sign prefix "+", no spaces, nothing after it, within the
// type's range and finite.
template <class T>
bool parseNumber(const std::string& text, T& out) {
  // Parsed into a local, so out keeps its old value on failure. from_chars stops at the first
  // character it cannot use: "12x" gives 12 with end at the x, which the comparison with the
  // text's end refuses.
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  // from_chars accepts "inf" and "nan" for floating types, and a nan would slip past comparisons
  // such as n < 0.
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(value)) return false;
  out = value;
  return true;
}

// A range's end for messages: whole numbers in full, others short.
std::string shown(double v) {
  // %g alone would print 1000000 as 1e+06. Below 1e15 a whole number has at most 15 digits, so it
  // fits the buffer; 0.25 takes the %g branch.
  char buf[32];
  std::snprintf(buf, sizeof buf, v == std::floor(v) && std::fabs(v) < 1e15 ? "%.0f" : "%g", v);
  return buf;
}

// A word that is itself a flag, never taken as the value of the flag before it.
bool flagLike(const std::string& word) {
  // "-5" and "-.5" count as values, so the setter judges them, and so does a lone "-". A file name
  // that starts with a dash must be given as "./-name".
  return word.size() > 1 && word[0] == '-' && !std::isdigit(word[1]) && word[1] != '.';
}

// Parses a non-negative (or, when positive, a strictly positive) number into an optional.
template <class T>
std::function<std::string(const std::string&)> number(std::optional<T>& out, bool positive) {
  // The setter keeps a reference to out, so the Options it belongs to must outlive it.
  return [&out, positive](const std::string& v) -> std::string {
    T n{};
    // Zero is refused for --frames but accepted for --seed and --at. For the unsigned seed n < 0
    // never holds; parseNumber has already refused the minus sign.
    if (!parseNumber(v, n) || n < 0 || (positive && n == 0)) return positive ? "a positive number" : "a number";
    out = n;
    return {};
  };
}

std::function<std::string(const std::string&)> text(std::string& out) {
  return [&out](const std::string& v) -> std::string {
    // An empty string in Options means the flag was not given, so an empty value would be silently
    // ignored.
    if (v.empty()) return "a value";
    out = v;
    return {};
  };
}

}  // namespace

// The type held by the returned value follows the preference table, not the look of the text: "1"
// for a Float key comes back as a float. applySets picks the store's setter by that type.
std::optional<eng::Prefs::Value> prefValue(const std::string& key, const std::string& text, std::string& why) {
  const auto type = gw::prefType(key);
  if (!type) {
    why = "a known preference, not \"" + key + "\"";
    return std::nullopt;
  }
  const auto range = gw::prefRange(key);
  // Both ends belong to the range; a key without a range takes any number that parses.
  auto inRange = [&](double v) { return !range || (v >= range->min && v <= range->max); };
  const std::string within = range ? " from " + shown(range->min) + " to " + shown(range->max) : "";
  switch (*type) {
    case gw::PrefType::Int:
      // "1.5" fails here because parsing an int stops at the point.
      if (int v = 0; parseNumber(text, v) && inRange(v)) return v;
      why = "a whole number" + within + " for " + key;
      break;
    case gw::PrefType::Float:
      if (float v = 0; parseNumber(text, v) && inRange(v)) return v;
      why = "a finite number" + within + " for " + key;
      break;
    case gw::PrefType::String:
      if (gw::prefTextAllowed(key, text)) return text;
      why = "one of " + gw::prefTextChoices(key) + " for " + key;
      break;
  }
  return std::nullopt;
}

const char* usage() {
  return "usage: gatewatch [--headless] [--mobile] [--scene NAME] [--prefs FILE] [--set KEY=VALUE]...\n"
         "                 [--seed N] [--frames N | --seconds S | --days N] [--input FILE]\n"
         "                 [--autoplay right|wrong|random] [--audio-capture FILE]\n"
         "                 [--screenshot FILE [--at FRAME]] [--log FILE]\n"
         "                 [--frame-times FILE] [--record FILE | --replay FILE]\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  // The setters refer to fields of o, so o must stay in place while the table is used. A repeated
  // flag overwrites its earlier value, except --set, which appends.
  std::map<std::string, std::function<std::string(const std::string&)>> valued = {
      {"--scene", text(o.scene)},
      {"--prefs", text(o.prefsFile)},
      {"--seed", number(o.seed, false)},
      {"--frames", number(o.frames, true)},
      {"--seconds", number(o.seconds, true)},
      {"--days", number(o.days, true)},
      {"--input", text(o.inputFile)},
      {"--audio-capture", text(o.audioCapture)},
      {"--screenshot", text(o.screenshot)},
      {"--at", number(o.screenshotFrame, false)},
      {"--log", text(o.logFile)},
      {"--frame-times", text(o.frameTimes)},
      {"--record", text(o.recordFile)},
      {"--replay", text(o.replayFile)},
      {"--autoplay",
       [&o](const std::string& v) -> std::string {
         if (v != "right" && v != "wrong" && v != "random") return "right, wrong or random";
         o.autoplay = v;
         return {};
       }},
      {"--set",
       [&o](const std::string& v) -> std::string {
         // Only the first '=' splits: "a=b=c" gives key "a" and value "b=c". An empty value goes
         // on to prefValue, which decides by the key's type.
         const auto eq = v.find('=');
         if (eq == std::string::npos || eq == 0) return "KEY=VALUE";
         std::string key = v.substr(0, eq), value = v.substr(eq + 1);
         std::string why;
         // Only the check counts here; the text is stored and converted again when the entries are
         // applied.
         if (!prefValue(key, value, why)) return why;
         o.sets.emplace_back(std::move(key), std::move(value));
         return {};
       }},
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--mobile") {
      o.mobile = true;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after --help, so a bad word later in the line still ends in an error.
      o.help = true;
    } else if (auto it = valued.find(a); it != valued.end()) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return std::nullopt;
      }
      // Steps over the value, so the loop does not read it as a flag.
      const std::string& value = args[++i];
      if (flagLike(value)) {
        error = a + " needs a value, not the flag \"" + value + "\"";
        return std::nullopt;
      }
      // "--frames 0" ends as: --frames needs a positive number, not "0".
      if (std::string want = it->second(value); !want.empty()) {
        error = a + " needs " + want + ", not \"" + value + "\"";
        return std::nullopt;
      }
    } else {
      error = "unknown flag \"" + a + "\"";
      return std::nullopt;
    }
  }
  // Each has_value() adds 0 or 1.
  const int limits = o.frames.has_value() + o.seconds.has_value() + o.days.has_value();
  if (limits > 1) {
    error = "--frames, --seconds and --days exclude each other";
    return std::nullopt;
  }
  if (!o.replayFile.empty()) {
    // A recording brings its own scene, seed, preferences and input.
    for (const auto& [given, flag] : {std::pair{!o.recordFile.empty(), "--record"},
                                      {!o.inputFile.empty(), "--input"},
                                      {!o.autoplay.empty(), "--autoplay"},
                                      {!o.scene.empty(), "--scene"},
                                      {o.seed.has_value(), "--seed"},
                                      {!o.sets.empty(), "--set"}})
      if (given) {
        error = std::string("--replay cannot be combined with ") + flag;
        return std::nullopt;
      }
  }
  if (!o.recordFile.empty() && !o.autoplay.empty()) {
    error = "--record cannot be combined with --autoplay";
    return std::nullopt;
  }
  // Tests presence, not the number, so "--at 0" needs --screenshot too.
  if (o.screenshotFrame && o.screenshot.empty()) {
    error = "--at needs --screenshot";
    return std::nullopt;
  }
  return o;
}

}  // namespace app
