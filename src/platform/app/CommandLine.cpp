/*
 * Turns the program's arguments into a CommandLine in one pass from left to right. A flag either
 * sets a switch or takes the argument after it, which the `value` and `number` lambdas fetch and
 * check. The first bad flag or value ends the parse with a message in `error` and no result, so a
 * caller never gets half-filled settings. A flag given twice keeps its last value.
 */
#include "platform/app/CommandLine.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace platform {
namespace {

bool ReadNumber(const std::string& text, long& out) {
  // from_chars accepts no leading space or plus sign and reports a number too big for a long as an
  // error. The check on `end` refuses trailing text: "12abc" stops at 'a'.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// "<width>x<height>", each within the sizes a window can have.
bool ReadSize(const std::string& text, int& width, int& height) {
  constexpr long kSmallest = 64, kLargest = 16384;
  const size_t x = text.find('x');
  long w = 0, h = 0;
  // The text splits at the first 'x': "1280x720" gives 1280 and 720, while "1x2x3" fails because
  // "2x3" is not wholly a number.
  if (x == std::string::npos || !ReadNumber(text.substr(0, x), w) || !ReadNumber(text.substr(x + 1), h)) return false;
  if (w < kSmallest || h < kSmallest || w > kLargest || h > kLargest) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace

const char* CommandLine::Usage() {
  return "usage: sniper [--headless] [--frames N] [--scene NAME] [--data-dir DIR] [--level N]"
         " [--autoplay] [--levels K] [--soak SECONDS] [--screenshot FILE] [--assets DIR] [--window WxH]"
         " [--promotional-video]";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine line;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    const auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        error = flag + " needs a value";
        return nullptr;
      }
      // Moving `i` on consumes the value, so the loop does not read it as a flag next.
      return &args[++i];
    };
    const auto number = [&](long minimum, long& out, long maximum = std::numeric_limits<long>::max()) {
      const std::string* text = value();
      if (!text) return false;
      if (!ReadNumber(*text, out) || out < minimum || out > maximum) {
        error = flag + " expects a whole number of at least " + std::to_string(minimum) +
                (maximum < std::numeric_limits<long>::max() ? " and at most " + std::to_string(maximum) : "") +
                ", got '" + *text + "'";
        return false;
      }
      return true;
    };
    // Bounds the numbers that are cast to int, so the cast cannot change them even where long is
    // wider.
    constexpr long kIntMax = std::numeric_limits<int32_t>::max();
    long n = 0;
    if (flag == "--headless") {
      line.headless = true;
    } else if (flag == "--autoplay") {
      line.autoplay = true;
    } else if (flag == "--promotional-video") {
      line.promotionalVideo = true;
    } else if (flag == "--frames") {
      if (!number(0, n)) return std::nullopt;
      line.frames = n;
    } else if (flag == "--level") {
      if (!number(1, n, kIntMax)) return std::nullopt;
      line.level = static_cast<int>(n);
    } else if (flag == "--levels") {
      if (!number(1, n, kIntMax)) return std::nullopt;
      line.levels = static_cast<int>(n);
    } else if (flag == "--soak") {
      if (!number(1, n, kIntMax)) return std::nullopt;
      line.soakSeconds = n;
      // A soak run is headless even without --headless.
      line.headless = true;
    } else if (flag == "--window") {
      const std::string* text = value();
      if (!text) return std::nullopt;
      if (!ReadSize(*text, line.width, line.height)) {
        error = "--window expects a size like 1280x720 (64 to 16384 each way), got '" + *text + "'";
        return std::nullopt;
      }
    } else if (flag == "--scene" || flag == "--data-dir" || flag == "--screenshot" || flag == "--assets") {
      const std::string* text = value();
      if (!text) return std::nullopt;
      (flag == "--scene" ? line.scene : flag == "--data-dir" ? line.dataDir : flag == "--assets" ? line.assets : line.screenshot) = *text;
    } else {
      error = "unknown flag '" + flag + "'";
      return std::nullopt;
    }
  }
  return line;
}

}  // namespace platform
