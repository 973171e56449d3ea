/*
 * Turns the argument list into the options and fault settings the simulator starts with.
 * ParseCommandLine walks the arguments once and writes straight into its result. An option with a
 * value takes the next argument through two local lambdas, which pass numbers on to ParseNumber,
 * while the SPACE:ADDR options go through ParseSpaceAddress. Failure travels as text in the
 * result's error field, and the first one ends the walk.
 */
#include "SimulatorCommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <optional>

namespace sim {

namespace {
// Base 0 lets strtol pick the base from the prefix: "16" and "0x10" both give 16, and a leading 0
// means octal. Both limits are inclusive.
std::optional<long> ParseNumber(const std::string& text, long low, long high) {
  // For an empty string strtol returns 0 with end on the terminator, which the test below would
  // accept as a valid 0.
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old value would look
  // like a failure.
  errno = 0;
  const long value = std::strtol(text.c_str(), &end, 0);
  // A character left over, as in "12x", rejects the whole text.
  if (errno != 0 || *end != '\0' || value < low || value > high) return std::nullopt;
  return value;
}

// A name's index in kNames is its space number, so "settings" and "2" both give 2. Reordering the
// names would change what they select.
std::optional<int> ParseSpace(const std::string& text) {
  static const char* const kNames[] = {"ram", "storage", "settings", "clock"};
  for (int i = 0; i < 4; ++i)
    if (text == kNames[i]) return i;
  if (const auto number = ParseNumber(text, 0, 3)) return int(*number);
  return std::nullopt;
}

// SPACE:ADDR, space by name or number, address decimal or 0x hexadecimal.
bool ParseSpaceAddress(const std::string& text, int& space, int& address) {
  const auto colon = text.find(':');
  if (colon == std::string::npos) return false;
  const auto parsedSpace = ParseSpace(text.substr(0, colon));
  // A second colon stays in this part and makes the number fail, so "ram:1:2" is refused.
  const auto parsedAddress = ParseNumber(text.substr(colon + 1), 0, 0xFFFF);
  // Both halves must parse before either output is written; a bad text leaves space and address as
  // they were. "clock:0x10" gives 3 and 16.
  if (!parsedSpace || !parsedAddress) return false;
  space = *parsedSpace;
  address = int(*parsedAddress);
  return true;
}
}  // namespace

// Nothing ties this text to ParseCommandLine, so a changed option or default has to be changed
// here by hand.
std::string UsageText() {
  return "Usage: kameya7-sim --link PATH [options]\n"
         "Simulates the crane parameter recorder on a pseudo-terminal linked at PATH.\n"
         "\n"
         "  --link PATH                symlink to create to the pseudo-terminal (required)\n"
         "  --firmware V               firmware version word the recorder reports (default 0x0103)\n"
         "  --state-dir DIR            keep the memories in DIR between runs\n"
         "  --trace FILE               append a line per frame to FILE\n"
         "  --paced                    send at the real line rate, 38400 baud 8N2\n"
         "  --missing-reference        the converter lacks its reference voltage\n"
         "  --still                    the crane stands still (fixed converter codes)\n"
         "  --no-echo                  do not echo the received bytes\n"
         "  --silence                  send nothing at all\n"
         "  --short-reply              replies lack their last byte\n"
         "  --bad-checksum-every N     every Nth reply has a wrong checksum (1 = all)\n"
         "  --drop-every N             every Nth reply is lost (1 = all)\n"
         "  --wrong-marker             replies carry the marker 0x54\n"
         "  --fail-at SPACE:ADDR       no reply to reads and writes of SPACE (ram, storage,\n"
         "                             settings, clock or 0..3) at address ADDR\n"
         "  --ignore-write SPACE:ADDR  answer writes of SPACE at address ADDR but keep the\n"
         "                             memory as it was\n"
         "  --fail-first N             the first N command frames get no reply\n"
         "  --delay MS                 wait MS milliseconds between the echo and the reply\n"
         "  --noise                    send garbage bytes after each reply\n"
         "  --help                     show this text\n"
         "  --version                  show the simulator's version\n"
         "\n"
         "Serves until SIGINT or SIGTERM, then removes the link.\n";
}

std::string VersionText() { return std::string("kameya7-sim ") + KAMEYA7_SIM_VERSION; }

// Parsing goes on after --help, so "--help --bogus" returns both help and an error; main tests
// help first and prints the usage. In the order "--bogus --help" the loop ends before help is
// seen.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine result;
  Options& options = result.options;
  Faults& faults = options.faults;
  for (std::size_t i = 0; i < arguments.size() && result.error.empty(); ++i) {
    // A reference to the option itself: it still names the option in error messages after value()
    // has moved i on.
    const std::string& name = arguments[i];
    // Takes the next argument whatever it looks like, so "--link --paced" makes "--paced" the
    // path. Moving i keeps the loop from reading the value as an option.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= arguments.size()) {
        result.error = name + " needs a value";
        return std::nullopt;
      }
      return arguments[++i];
    };
    auto number = [&](long low, long high) -> std::optional<long> {
      const auto text = value();
      // value() has already set the error here, and it must not be replaced by "bad value".
      if (!text) return std::nullopt;
      const auto parsed = ParseNumber(*text, low, high);
      if (!parsed) result.error = "bad value for " + name + ": " + *text;
      return parsed;
    };
    if (name == "--help" || name == "-h") {
      result.help = true;
    } else if (name == "--link") {
      if (const auto text = value()) options.linkPath = *text;
    } else if (name == "--version") {
      result.version = true;
    } else if (name == "--firmware") {
      // The range check makes the narrowing to 16 bits lossless.
      if (const auto v = number(0, 0xFFFF)) options.firmwareVersion = uint16_t(*v);
    } else if (name == "--state-dir") {
      if (const auto text = value()) options.stateDir = *text;
    } else if (name == "--trace") {
      if (const auto text = value()) options.tracePath = *text;
    } else if (name == "--paced") {
      options.paced = true;
    } else if (name == "--missing-reference") {
      options.missingReference = true;
    } else if (name == "--still") {
      options.craneMoves = false;
    } else if (name == "--no-echo") {
      faults.noEcho = true;
    } else if (name == "--silence") {
      faults.silence = true;
    } else if (name == "--short-reply") {
      faults.shortReply = true;
    } else if (name == "--bad-checksum-every") {
      // The count starts at 1, which means all replies; 0 is refused.
      if (const auto v = number(1, 1000000)) faults.badChecksumEvery = int(*v);
    } else if (name == "--drop-every") {
      if (const auto v = number(1, 1000000)) faults.dropEvery = int(*v);
    } else if (name == "--wrong-marker") {
      faults.wrongMarker = true;
    } else if (name == "--fail-at") {
      // Without a value the && stops before the parser, which keeps the "needs a value" message. A
      // repeated option overwrites the earlier pair, so one address is held at a time.
      if (const auto text = value(); text && !ParseSpaceAddress(*text, faults.failSpace, faults.failAddress))
        result.error = "bad value for --fail-at: " + *text + " (want SPACE:ADDR)";
    } else if (name == "--ignore-write") {
      if (const auto text = value();
          text && !ParseSpaceAddress(*text, faults.ignoreWriteSpace, faults.ignoreWriteAddress))
        result.error = "bad value for --ignore-write: " + *text + " (want SPACE:ADDR)";
    } else if (name == "--fail-first") {
      if (const auto v = number(0, 1000000)) faults.failFirstAttempts = int(*v);
    } else if (name == "--delay") {
      if (const auto v = number(0, 60000)) faults.replyDelayMs = int(*v);
    } else if (name == "--noise") {
      faults.noiseBetweenFrames = true;
    } else {
      result.error = "unknown option: " + name;
    }
  }
  // Help and version need no link. An earlier error is kept, and an empty path given to --link
  // counts as missing.
  if (result.error.empty() && !result.help && !result.version && options.linkPath.empty())
    result.error = "--link PATH is required";
  return result;
}

}  // namespace sim
