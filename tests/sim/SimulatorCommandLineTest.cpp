/*
 * Checks how command-line words turn into simulator options and how unusable ones are refused.
 * Arguments go to ParseCommandLine without the program name, and the returned line carries an
 * error text, empty on success, next to the options with their faults and the help and version
 * flags. The usage text is then searched for the option names, so that parser and help stay in
 * step.
 */
#include "SimulatorCommandLine.h"

#include <gtest/gtest.h>

using namespace sim;

TEST(CommandLine, ReadsEveryOption) {
  // All options go in together, even faults that would hide one another in use, such as silence
  // and a short reply: parsing stores them without weighing them against each other.
  const CommandLine line = ParseCommandLine({"--link",
                                             "/tmp/k/COM1",
                                             "--firmware",
                                             "0x0201",
                                             "--state-dir",
                                             "/tmp/s",
                                             "--trace",
                                             "/tmp/t",
                                             "--paced",
                                             "--missing-reference",
                                             "--still",
                                             "--no-echo",
                                             "--silence",
                                             "--short-reply",
                                             "--bad-checksum-every",
                                             "3",
                                             "--drop-every",
                                             "40",
                                             "--wrong-marker",
                                             "--fail-at",
                                             "storage:4096",
                                             "--ignore-write",
                                             "settings:3840",
                                             "--fail-first",
                                             "2",
                                             "--delay",
                                             "50",
                                             "--noise"});
  // Stops the test here on a refusal, since the option values below would then mean nothing.
  ASSERT_EQ(line.error, "");
  const Options& o = line.options;
  EXPECT_EQ(o.linkPath, "/tmp/k/COM1");
  EXPECT_EQ(o.firmwareVersion, 0x0201);
  EXPECT_EQ(o.stateDir, "/tmp/s");
  EXPECT_EQ(o.tracePath, "/tmp/t");
  // The still option works in reverse: it clears craneMoves, which is otherwise on.
  EXPECT_TRUE(o.paced && o.missingReference && !o.craneMoves);
  const Faults& f = o.faults;
  EXPECT_TRUE(f.noEcho && f.silence && f.shortReply && f.wrongMarker && f.noiseBetweenFrames);
  EXPECT_EQ(f.badChecksumEvery, 3);
  EXPECT_EQ(f.dropEvery, 40);
  // A place is written as space:address. The space name becomes a number, 1 for storage and 2 for
  // settings, and the address is kept beside it.
  EXPECT_EQ(f.failSpace, 1);
  EXPECT_EQ(f.failAddress, 4096);
  EXPECT_EQ(f.ignoreWriteSpace, 2);
  EXPECT_EQ(f.ignoreWriteAddress, 3840);
  EXPECT_EQ(f.failFirstAttempts, 2);
  EXPECT_EQ(f.replyDelayMs, 50);
}

TEST(CommandLine, RefusesWhatItDoesNotUnderstand) {
  // From the third row on a link is given, so the refusal has to come from the option after it.
  // 70000 does not fit the 16-bit version, and an interval of 0 names no reply to spoil.
  const std::vector<std::vector<std::string>> bad = {
      {},                                             // no link
      {"--link"},                                     // no value
      {"--link", "x", "--firmware", "70000"},         // out of range
      {"--link", "x", "--fail-at", "disk:1"},         // unknown space
      {"--link", "x", "--fail-at", "2"},              // no address
      {"--link", "x", "--ignore-write", "settings"},  // no address
      {"--link", "x", "--bad-checksum-every", "0"},
      {"--link", "x", "--frobnicate"},
  };
  for (const auto& arguments : bad) EXPECT_NE(ParseCommandLine(arguments).error, "");
  // The space may also be given by its number and the address in hexadecimal: 2:0x1000 is address
  // 4096 in the settings.
  EXPECT_EQ(ParseCommandLine({"--link", "x", "--fail-at", "2:0x1000"}).options.faults.failAddress, 0x1000);
  EXPECT_TRUE(ParseCommandLine({"--help"}).help);
  // The version option shows the simulator's version and takes no value.
  const CommandLine version = ParseCommandLine({"--version"});
  // No link is given here, yet there must be no error, unlike the empty command line above.
  EXPECT_EQ(version.error, "");
  EXPECT_TRUE(version.version);
  // Searching backwards from position 0 can match only at the very start, so this is a test for
  // the prefix.
  EXPECT_EQ(VersionText().rfind("kameya7-sim ", 0), 0u) << VersionText();
}

TEST(CommandLine, HelpListsEveryOption) {
  const std::string usage = UsageText();
  // The list is kept by hand: a new option is checked against the help text only once it is added
  // here.
  for (const char* option : {"--link",         "--firmware",           "--version",    "--state-dir",    "--trace",
                             "--paced",        "--missing-reference",  "--still",      "--no-echo",      "--silence",
                             "--short-reply",  "--bad-checksum-every", "--drop-every", "--wrong-marker", "--fail-at",
                             "--ignore-write", "--fail-first",         "--delay",      "--noise",        "--help"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}
