// The recorder commands end to end: the kameya7-cli program in a child
// process against the simulated recorder on a pseudo-terminal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <map>
#include <optional>
#include <thread>
#include <tuple>
#include <utility>

#include "CliRun.h"
#include "Fixtures.h"
#include "PlantedLink.h"
#include "RefusedPort.h"
#include "Simulator.h"

namespace {

// Options for a simulator whose crane stands still, for tests that compare memories taken at
// different moments.
sim::Options StillCrane() {
  sim::Options options;
  options.craneMoves = false;
  return options;
}

// Googletest builds a new fixture object for each test, so every test has its own recorder and its
// own empty folder, and no frames or files carry over from one to the next.
class RecorderCommands : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no test works against a recorder
  // that did not start.
  void SetUp() override { ASSERT_TRUE(recorder.Start()); }

  // The command with --port naming the simulator.
  CliResult Run(std::vector<std::string> args) {
    // args is a copy, so the caller's list stays as it was. The port goes last, behind the command
    // and its own arguments.
    args.push_back("--port");
    args.push_back(recorder.DevicePath());
    return RunCli(args);
  }

  // The first count bytes of the settings as the simulator holds them now; count must not exceed
  // the size of that memory. Compared with a file, they show what a command really transferred.
  Bytes RecorderSettings(std::size_t count) {
    return recorder.WithMemories(
        [&](sim::Memories& m) { return Bytes(m.settings.begin(), m.settings.begin() + static_cast<long>(count)); });
  }

  sim::Simulator recorder{StillCrane()};
  TempDir dir;
};

TEST_F(RecorderCommands, FindSearchesThePortsAndTracesTheFrames) {
  const std::string trace = dir.Path("trace.txt");
  // The list begins with ":", so its first entry is empty: COM1 has no device and is reported
  // unavailable, and the simulator becomes COM2. The empty folder as sysfs root keeps the
  // machine's own ports out of the result.
  const CliResult r = RunCli(
      {"find"},
      {{"KAMEYA7_PORTS", ":" + recorder.DevicePath()}, {"KAMEYA7_SYSFS_ROOT", dir.Path("")}, {"KAMEYA7_TRACE", trace}});
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out,
            "Проверка наличия COM1\n"
            " COM1 недоступен\n"
            "Проверка наличия COM2\n"
            " COM2 открыт\n"
            "  Поиск прибора на COM2\n"
            "   ПРИБОР ПОДКЛЮЧЕН К COM2\n"
            "Recorder on COM2 (" +
                recorder.DevicePath() +
                ")\n"
                "Firmware version 01.03\n");
  // The probe and the version read, each sent, echoed and answered.
  const Bytes traced = ReadBytes(trace);
  const std::string frames(traced.begin(), traced.end());
  // Two exchanges of three lines each. A retry or an additional request would raise the count.
  EXPECT_EQ(std::count(frames.begin(), frames.end(), '\n'), 6) << frames;
  EXPECT_NE(frames.find(" send  00 00 00 00 00 00 00 00 00 AA AA\n"), std::string::npos) << frames;
  EXPECT_NE(frames.find(" reply "), std::string::npos) << frames;
}

// A trace that names a named pipe (no reader: opening it for writing would
// wait for one) or a device is refused with one line, and the search goes on
// without a trace.
TEST_F(RecorderCommands, FindRefusesATraceThatIsNoFileWithOneLineAndGoesOn) {
  constexpr int Bound = 30;  // seconds: a watchdog against blocking forever, not a speed bound
  ASSERT_EQ(mkfifo(dir.Path("fifo").c_str(), 0600), 0);
  const struct {
    std::string trace;
    const char* reason;
  } traces[] = {{dir.Path("fifo"), "it is a named pipe, not a file"}, {"/dev/null", "it is a device, not a file"}};
  for (const auto& t : traces) {
    SCOPED_TRACE(t.trace);
    RunningCli cli({"find", "--port", recorder.DevicePath()}, {{"KAMEYA7_TRACE", t.trace}});
    const CliResult r = cli.FinishWithin(Bound);
    ASSERT_FALSE(r.stopped) << "still waiting after " << Bound << " s: it blocks on the trace";
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "No trace is kept in \"" + t.trace + "\": " + t.reason + "\n");
    EXPECT_NE(r.out.find("Firmware version 01.03"), std::string::npos) << r.out;
  }
}

// A line that alters the echo (a faulty adapter) while the recorder answers:
// the search says why the port has no recorder, and the trace marks each
// attempt.
TEST_F(RecorderCommands, FindNamesAnEchoThatDiffersFromTheFrameSent) {
  sim::Options options = StillCrane();
  options.faults.alteredEcho = true;
  sim::Simulator altering(options);
  ASSERT_TRUE(altering.Start());
  const std::string trace = dir.Path("trace.txt");
  const CliResult r = RunCli(
      {"find"},
      {{"KAMEYA7_PORTS", altering.DevicePath()}, {"KAMEYA7_SYSFS_ROOT", dir.Path("")}, {"KAMEYA7_TRACE", trace}});
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("  Поиск прибора на COM1\n"
                       "   Прибор на COM1 не обнаружен\n"
                       "   эхо не совпадает с посланным кадром\n"),
            std::string::npos)
      << r.out;
  const Bytes traced = ReadBytes(trace);
  const std::string lines(traced.begin(), traced.end());
  std::size_t differs = 0;
  for (std::size_t at = lines.find(" echo differs\n"); at != std::string::npos;
       at = lines.find(" echo differs\n", at + 1))
    ++differs;
  EXPECT_EQ(differs, 6u) << lines;
}

TEST_F(RecorderCommands, FindReportsAnotherFirmwareVersion) {
  // The version is fixed when a simulator is built, so this test needs one of its own beside the
  // fixture's.
  sim::Options options = StillCrane();
  // The high byte is the major number: 0x0201 is shown as 02.01.
  options.firmwareVersion = 0x0201;
  sim::Simulator other(options);
  ASSERT_TRUE(other.Start());
  const CliResult r = RunCli({"find", "--port", other.DevicePath()});
  // The recorder was found and its version is still printed, but the mismatch makes the command
  // fail.
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("Firmware version 02.01"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("Несоответствие версий юстировочной программы: 01.03 и регистратора: 02.01 !"),
            std::string::npos)
      << r.err;
  // Commands other than find refuse this recorder too, and before they leave a file behind.
  const CliResult refused = RunCli({"read-settings", dir.Path("x.krn"), "--port", other.DevicePath()});
  EXPECT_EQ(refused.code, 1);
  EXPECT_FALSE(std::filesystem::exists(dir.Path("x.krn")));
}

TEST_F(RecorderCommands, SettingsRoundTrip) {
  const CliResult read = Run({"read-settings", dir.Path("a.krn")});
  ASSERT_EQ(read.code, 0) << read.err;
  const Bytes a = ReadBytes(dir.Path("a.krn"));
  ASSERT_EQ(a.size(), 4938u);
  EXPECT_EQ(a, RecorderSettings(4938));
  // The eight bytes right behind the saved part. The write goes out in 1235 frames that cover 4940
  // bytes, two more than the file has, so this is where a wrong filler would show.
  const Bytes tail = recorder.WithMemories(
      [](sim::Memories& m) { return Bytes(m.settings.begin() + 4938, m.settings.begin() + 4946); });

  // A changed field goes to the recorder and comes back unchanged.
  Bytes changed = a;
  // Takes 7, or 8 where the recorder already holds 7, so the byte is sure to differ.
  changed[3840] = static_cast<uint8_t>(a[3840] == 7 ? 8 : 7);
  WriteBytes(dir.Path("changed.krn"), changed);
  const CliResult write = Run({"write-settings", dir.Path("changed.krn"), "--yes"});
  ASSERT_EQ(write.code, 0) << write.err;
  EXPECT_NE(write.err.find("Вы уверены в правильности установок ? yes (--yes)"), std::string::npos) << write.err;
  const CliResult again = Run({"read-settings", dir.Path("b.krn")});
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(ReadBytes(dir.Path("b.krn")), changed);
  // The bytes behind a saved file keep the recorder's own values.
  EXPECT_EQ(recorder.WithMemories(
                [](sim::Memories& m) { return Bytes(m.settings.begin() + 4938, m.settings.begin() + 4946); }),
            tail);

  // An existing file is replaced only with consent, asked before anything is sent.
  const std::size_t sent = recorder.ReceivedFrames().size();
  // No --yes and no terminal, so the question is answered with no. The unchanged frame count
  // proves that it was asked before the recorder was addressed.
  const CliResult keep = Run({"read-settings", dir.Path("a.krn")});
  EXPECT_EQ(keep.code, 1);
  EXPECT_NE(keep.err.find("Такой файл существует ! Заменить ? no"), std::string::npos) << keep.err;
  EXPECT_EQ(recorder.ReceivedFrames().size(), sent);
  EXPECT_EQ(ReadBytes(dir.Path("a.krn")), a);
  // With consent, asked once, the file is replaced.
  const CliResult replace = Run({"read-settings", dir.Path("a.krn"), "--yes"});
  ASSERT_EQ(replace.code, 0) << replace.err;
  const std::string question = "Такой файл существует ! Заменить ? yes (--yes)";
  // The first and the last occurrence differ as soon as the question is printed twice.
  EXPECT_EQ(replace.err.find(question), replace.err.rfind(question)) << replace.err;
  // The recorder took the change above, so the new reading equals the changed file and no longer
  // the first one.
  EXPECT_EQ(ReadBytes(dir.Path("a.krn")), changed);
}

// Frames of one command code the simulator received.
long FramesOf(const sim::Simulator& recorder, uint8_t code) {
  // The frames are kept in one local list, so that both iterators belong to the same container
  // while the simulator may still be running. The first byte of a frame is its command code.
  const auto frames = recorder.ReceivedFrames();
  return std::count_if(frames.begin(), frames.end(), [&](const auto& f) { return f[0] == code; });
}

// write-settings shows what it changes, writes, reads back and verifies.
TEST(WriteSettingsVerified, ChangesWriteAndReadBack) {
  struct Case {
    const char* name;
    int averaging;         // the file's averaging byte (3840); -1 keeps the recorder's
    bool ignoreAveraging;  // the recorder answers writes to 3840 but keeps its byte
    int code;
    std::vector<std::string> out;  // in this order in stdout
    std::vector<std::string> absent;
    std::size_t size = 4938;  // of the file: the recorder's bytes, beyond its 4946 settings bytes 0x5A
    const char* err = "";     // part of stderr
  };
  // Line breaks inside the texts matter. "not verified" contains "verified", so the ignored write
  // rules out only a line that begins with the word. The longer file rules out the bare line,
  // since its own message goes on after a colon.
  const std::vector<Case> cases = {
      {"one field",
       9,
       false,
       0,
       {"1 field changes on the recorder:", "recorder", "3840  averaging", "verified"},
       {"hook weight", "no field changes"}},
      {"equal", -1, false, 0, {"no field changes", "verified"}, {"3840"}},
      {"ignored write",
       9,
       true,
       1,
       {"1 field changes on the recorder:", "not verified: the recorder holds another value in 1 field:", "sent",
        "3840  averaging"},
       {"\nverified"}},
      {"a longer file, with --force",
       9,
       false,
       0,
       {"1 field changes on the recorder:", "verified: the recorder holds the 4940 bytes sent"},
       {"\nverified\n"},
       70000,
       "crane.krn: 65060 bytes of the file are not sent (bytes 4940..69999): the recorder's settings take bytes "
       "0..4939\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::Options options = StillCrane();
    if (c.ignoreAveraging) {
      // Space 2 is the settings memory. The recorder acknowledges the write as usual, so only the
      // read-back can reveal that the byte did not change.
      options.faults.ignoreWriteSpace = 2;
      options.faults.ignoreWriteAddress = 3840;
    }
    sim::Simulator recorder(options);
    ASSERT_TRUE(recorder.Start());
    TempDir dir;
    // Starting from the recorder's own bytes makes the averaging byte the only possible
    // difference.
    Bytes file =
        recorder.WithMemories([](sim::Memories& m) { return Bytes(m.settings.begin(), m.settings.begin() + 4946); });
    const uint8_t before = file[3840];
    if (c.averaging >= 0) file[3840] = static_cast<uint8_t>(c.averaging);
    // The cases write 9. If the recorder already held it, "1 field changes" could not come true.
    ASSERT_NE(before, 9);
    // Cuts the image to 4938 bytes, or lengthens it to 70000. The filler begins only at 4946, so
    // the 4940 bytes sent still differ from the recorder's in one field; the remaining 65060 are
    // reported as not sent.
    file.resize(c.size, 0x5A);
    WriteBytes(dir.Path("crane.krn"), file);
    // The frame counts below must hold only what this one command sends.
    recorder.ClearReceived();
    std::vector<std::string> args{"write-settings", dir.Path("crane.krn"), "--yes", "--port", recorder.DevicePath()};
    // A file of any other size than 4938 bytes is written only with --force.
    if (c.size != 4938) args.push_back("--force");
    const CliResult r = RunCli(args);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.code, c.code) << r.out << r.err;
    std::size_t at = 0;
    for (const std::string& text : c.out) {
      // Each search starts where the previous text was found, so a text that stands only before it
      // counts as missing. After a miss the loop ends, because npos is no place to search from.
      at = r.out.find(text, at);
      EXPECT_NE(at, std::string::npos) << text << "\n" << r.out;
      if (at == std::string::npos) break;
    }
    for (const std::string& text : c.absent) EXPECT_EQ(r.out.find(text), std::string::npos) << text << "\n" << r.out;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    // The changes come before the question; the question before the write.
    EXPECT_NE(r.err.find("Вы уверены в правильности установок ? yes (--yes)"), std::string::npos) << r.err;
    // 4940 bytes at four a frame make 1235. The count is the same for the 70000-byte file, whose
    // surplus never reaches the line.
    EXPECT_EQ(FramesOf(recorder, 16), 1235);     // the bulk write
    // One pass over the settings takes 618 frames, which is 4938 / 8 = 617.25 rounded up. The pass
    // before the write supplies the list of changes, the one after it the verification.
    EXPECT_EQ(FramesOf(recorder, 12), 2 * 618);  // the download before it and the read-back
    const uint8_t held = recorder.WithMemories([](sim::Memories& m) { return m.settings[3840]; });
    // An ignored write leaves the old byte in the recorder; otherwise it holds the file's byte,
    // which in the equal case is the old one too.
    EXPECT_EQ(held, c.ignoreAveraging ? before : file[3840]);
    if (c.code != 0) {
      EXPECT_NE(r.err.find("the recorder did not take what was sent"), std::string::npos) << r.err;
    }
  }
}

// Fifty changes are too many to list by default, so the first run prints only their number. The
// second run lists them with --all-changes and, without --no-verify, also reads back.
TEST_F(RecorderCommands, ManyChangesAreCountedAndNoVerifyReadsNothingBack) {
  Bytes file = RecorderSettings(4938);
  // Records are 22 bytes long from 694 on, with this capacity at offset 13: record 0 has it at 707
  // and record 49 at 1785.
  for (int r = 0; r < 50; ++r) PutFloat24(file, 694 + 22 * r + 13, 1.25L + r);  // capacity 1 of 50 records
  WriteBytes(dir.Path("many.krn"), file);
  recorder.ClearReceived();
  const CliResult counted = Run({"write-settings", dir.Path("many.krn"), "--yes", "--no-verify"});
  ASSERT_EQ(counted.code, 0) << counted.err;
  EXPECT_NE(counted.out.find("50 fields change (--all-changes lists them)"), std::string::npos) << counted.out;
  EXPECT_EQ(counted.out.find("verified"), std::string::npos) << counted.out;
  // With a read-back this would be 2 * 618, as in the verified writes above.
  EXPECT_EQ(FramesOf(recorder, 12), 618);  // the download only
  // The recorder now holds the values of the first run. Each new one is 1.25 higher, so all fifty
  // records change again.
  for (int r = 0; r < 50; ++r) PutFloat24(file, 694 + 22 * r + 13, 2.5L + r);
  WriteBytes(dir.Path("many.krn"), file);
  const CliResult listed = Run({"write-settings", dir.Path("many.krn"), "--yes", "--all-changes"});
  ASSERT_EQ(listed.code, 0) << listed.err;
  EXPECT_NE(listed.out.find("50 fields change on the recorder:"), std::string::npos) << listed.out;
  EXPECT_NE(listed.out.find("capacity record 49: capacity 1"), std::string::npos) << listed.out;
  EXPECT_NE(listed.out.find("\nverified\n"), std::string::npos) << listed.out;
}

// A trace recorded through dropped replies and a bad checksum, decoded.
TEST(TraceCommand, NamesTheRetriedExchangesAndCountsThem) {
  // The faults give exactly three retried exchanges at known places: the probe, which needs three
  // attempts, and two settings reads, which need two. The expected counts and texts below follow
  // from that.
  sim::Options options = StillCrane();
  options.faults.failFirstAttempts = 2;   // the probe goes unanswered twice
  options.faults.badChecksumEvery = 300;  // two settings reads get a damaged reply
  sim::Simulator recorder(options);
  ASSERT_TRUE(recorder.Start());
  TempDir dir;
  const std::string trace = dir.Path("trace.txt");
  const CliResult read =
      RunCli({"read-settings", dir.Path("a.krn"), "--port", recorder.DevicePath()}, {{"KAMEYA7_TRACE", trace}});
  ASSERT_EQ(read.code, 0) << read.err;

  const CliResult all = RunCli({"trace", trace});
  ASSERT_EQ(all.code, 0) << all.err;
  // 618 of the 621 exchanges are settings reads; the probe is among the other three. Repeated
  // attempts belong to their exchange and are not counted as new ones.
  EXPECT_NE(all.out.find("621 exchanges, 3 retried, 0 failed\n"), std::string::npos) << all.out;
  EXPECT_NE(all.out.find("no reply, reopen; attempt 2: no reply, reopen; attempt 3: good"), std::string::npos)
      << all.out;
  EXPECT_NE(all.out.find("read settings                   618"), std::string::npos) << all.out;
  EXPECT_NE(all.out.find("longest gap: "), std::string::npos) << all.out;
  // Settings reads name their field.
  EXPECT_NE(all.out.find("settings  256 mode names"), std::string::npos) << all.out;

  const CliResult failures = RunCli({"trace", "--failures", trace});
  ASSERT_EQ(failures.code, 0) << failures.err;
  std::vector<std::string> lines;
  // Splits the output into lines without their line breaks; a last line without one would be
  // dropped.
  for (std::size_t begin = 0, end; (end = failures.out.find('\n', begin)) != std::string::npos; begin = end + 1) {
    lines.push_back(failures.out.substr(begin, end - begin));
  }
  std::vector<std::string> retried;
  for (const std::string& line : lines) {
    // Every retried exchange has a second attempt on its line, while the good exchanges shown
    // around it have none.
    if (line.find("attempt 2") != std::string::npos) retried.push_back(line);
  }
  ASSERT_EQ(retried.size(), 3u) << failures.out;
  EXPECT_NE(retried[0].find("read  "), std::string::npos) << retried[0];  // the probe
  EXPECT_NE(retried[0].find("ram"), std::string::npos) << retried[0];
  // The probe comes first, as the trace is in order of time; the two damaged replies follow during
  // the settings read-out.
  for (std::size_t k = 1; k < 3; ++k) {
    EXPECT_NE(retried[k].find("settings"), std::string::npos) << retried[k];
    EXPECT_NE(retried[k].find("bad checksum, reopen; attempt 2: good"), std::string::npos) << retried[k];
  }
  // Each retried settings read comes after the two exchanges before it.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find("bad checksum") == std::string::npos) continue;
    // Guards the subtractions below, which would wrap around for an unsigned index under 3.
    ASSERT_GE(i, 3u);
    // Expected order: "..." for the exchanges left out, two good ones, then the retried one.
    EXPECT_EQ(lines[i - 3], "...");
    for (std::size_t k : {i - 2, i - 1}) {
      EXPECT_NE(lines[k].find("settings"), std::string::npos) << lines[k];
      // Compares the end of the line: these exchanges succeeded at once and are shown only as
      // context.
      EXPECT_EQ(lines[k].substr(lines[k].size() - 6), "  good") << lines[k];
    }
  }

  // A trace written before the reopens were noted reads the same.
  std::string older;
  {
    const Bytes traced = ReadBytes(trace);
    const std::string lines(traced.begin(), traced.end());
    for (std::size_t begin = 0, end; (end = lines.find('\n', begin)) != std::string::npos; begin = end + 1) {
      // Unlike the split above, this keeps the line break, so that the remaining lines can be
      // joined again unchanged.
      const std::string line = lines.substr(begin, end + 1 - begin);
      if (line.find(" reopen") == std::string::npos) older += line;
    }
  }
  // Proves that reopen lines were really removed; otherwise the same trace would be tested twice.
  ASSERT_LT(older.size(), ReadBytes(trace).size());
  WriteBytes(dir.Path("older.txt"), Bytes(older.begin(), older.end()));
  const CliResult olderRun = RunCli({"trace", dir.Path("older.txt")});
  ASSERT_EQ(olderRun.code, 0) << olderRun.err;
  // The retries are recognised from the frames themselves, so the counts stay the same and only
  // the word "reopen" disappears from the texts.
  EXPECT_NE(olderRun.out.find("621 exchanges, 3 retried, 0 failed\n"), std::string::npos) << olderRun.out;
  EXPECT_NE(olderRun.out.find("no reply; attempt 2: no reply; attempt 3: good"), std::string::npos) << olderRun.out;

  // A trace cut off in the middle of a line decodes up to there.
  const Bytes whole = ReadBytes(trace);
  const std::string text(whole.begin(), whole.end());
  std::size_t cut = 0;
  for (int line = 0; line < 100; ++line) cut = text.find('\n', cut) + 1;
  WriteBytes(dir.Path("cut.txt"), Bytes(whole.begin(), whole.begin() + static_cast<long>(cut + 30)));
  const CliResult cutRun = RunCli({"trace", dir.Path("cut.txt")});
  // An exit code of its own: what could be decoded is still printed, yet the trace is not
  // complete.
  EXPECT_EQ(cutRun.code, 3);
  EXPECT_NE(cutRun.err.find("the trace stops at line 101: "), std::string::npos) << cutRun.err;
  EXPECT_NE(cutRun.err.find("(the file ends inside this line)"), std::string::npos) << cutRun.err;
  // Only the probe's retry lies within the first 100 lines; the first damaged reply comes much
  // later.
  EXPECT_NE(cutRun.out.find(" exchanges, 1 retried, 0 failed"), std::string::npos) << cutRun.out;
}

TEST_F(RecorderCommands, DumpAndItsCsvReportHoldTheRecorderLog) {
  // The first slot, one in the middle and the last possible one, so an error at either end of the
  // log shows. The flags cover some, all and none of the single commands.
  const std::vector<FixtureLogRecord> log = {{0, 0x05, FixtureStamp, 12.5, 3.25, 87.5, 270},
                                             {7, 0x7F, FixtureStamp, 4, 10, 110, 15},
                                             {1983, 0x00, FixtureStamp, 25.75, 0.5, 12.5, 359}};
  recorder.WithMemories([&](sim::Memories& m) {
    // Empties the whole log first, so that records the simulator may hold of its own do not turn
    // up in the report.
    for (int i = 0; i < 1984; ++i) m.storage[static_cast<std::size_t>(2048 + 32 * i)] = 0xFF;
    for (const FixtureLogRecord& record : log) PutLogRecord(m.storage, record);
    return 0;
  });
  // The name is given without an extension; the command adds .nkp, as the read below expects.
  const CliResult dump = Run({"dump-storage", dir.Path("s")});
  ASSERT_EQ(dump.code, 0) << dump.err;
  // A carriage return would come from a progress bar redrawing its line.
  EXPECT_EQ(dump.err.find('\r'), std::string::npos) << "no progress bar without a terminal";
  const Bytes dumped = ReadBytes(dir.Path("s.nkp"));
  ASSERT_EQ(dumped.size(), 65536u);
  // A second dump to the same file is refused before the read-out begins.
  const std::size_t sent = recorder.ReceivedFrames().size();
  const CliResult again = Run({"dump-storage", dir.Path("s")});
  EXPECT_EQ(again.code, 1);
  EXPECT_NE(again.err.find("Такой файл существует ! Заменить ? no"), std::string::npos) << again.err;
  EXPECT_EQ(recorder.ReceivedFrames().size(), sent);
  // Still one: the refused dump never put the recorder into its read-out mode.
  EXPECT_EQ(recorder.StorageReadBegins(), 1);

  const CliResult csv = RunCli({"report", "--csv", "--azimuth", dir.Path("s.nkp")});
  ASSERT_EQ(csv.code, 0) << csv.err;
  // The whole output is compared, byte order mark and CRLF included. An empty slot gives no row,
  // and a row keeps its slot number and address: 2048 + 32 * 7 = 2272. Each set flag bit appears
  // as its number, so 0x05 (bits 0 and 2) gives "1_3____". Decimals use a comma, because the
  // semicolon separates the columns.
  EXPECT_EQ(csv.out,
            "\xEF\xBB\xBF"
            "Запись;Адрес;Дата - время;Вылет, м;Вес, т;Загрузка, %;Азимут, °;Разовые команды\r\n"
            "0;2048;2026-12-21T10:57:30;12,50;3,25;87,5;270;1_3____\r\n"
            "7;2272;2026-12-21T10:57:30;4,00;10,00;110,0;15;1234567\r\n"
            "1983;65504;2026-12-21T10:57:30;25,75;0,50;12,5;359;_______\r\n");
  // The log the recorder holds is the log in the file.
  recorder.WithMemories([&](sim::Memories& m) {
    // Compared from the first log slot on. What stands before the log is left out, since a
    // read-out also stamps the recorder and resets its read-out counters.
    EXPECT_TRUE(std::equal(dumped.begin() + 2048, dumped.end(), m.storage.begin() + 2048));
    return 0;
  });
}

// An output that cannot be written is refused before the search: the
// recorder's memories stay and nothing reaches the line.
TEST_F(RecorderCommands, ARefusedOutputSendsNothing) {
  const Bytes victim(10, 7);
  WriteBytes(dir.Path("victim"), victim);
  struct Case {
    const char* what;
    // Sets up the obstacle under the given name. An empty result means that it cannot be arranged
    // for this user, and the case is passed over.
    std::function<std::optional<std::string>(const std::string& name)> arrange;  // the path given
  };
  const std::vector<Case> cases = {
      {"a named pipe",
       [&](const std::string& name) -> std::optional<std::string> {
         mkfifo(dir.Path(name).c_str(), 0600);
         return dir.Path(name);
       }},
      {"a folder",
       [&](const std::string& name) -> std::optional<std::string> {
         std::filesystem::create_directory(dir.Path(name));
         return dir.Path(name);
       }},
      {"a link to a device",
       [&](const std::string& name) -> std::optional<std::string> {
         std::filesystem::create_symlink("/dev/null", dir.Path(name));
         return dir.Path(name);
       }},
      {"a read-only file (not as root)",
       [&](const std::string& name) -> std::optional<std::string> {
         // Root may write to a file whatever its mode bits say, so for root this output would not
         // be refused.
         if (geteuid() == 0) return std::nullopt;
         WriteBytes(dir.Path(name), victim);
         chmod(dir.Path(name).c_str(), 0444);
         return dir.Path(name);
       }},
      {"another user's link in a shared folder (arranged as root)",
       [&](const std::string& name) { return PlantForeignLink(dir.Path(""), name, dir.Path("victim")); }},
  };
  const Bytes before = recorder.WithMemories([](sim::Memories& m) { return m.storage; });
  const char* commands[][2] = {{"read-settings", ".krn"}, {"dump-storage", ".nkp"}};
  // Gives every combination of command and case a new name, so the pipes, folders and links left
  // by earlier cases do not get in the way.
  int n = 0;
  for (const auto& command : commands) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(command[0]) + " to " + c.what);
      const auto path = c.arrange("out" + std::to_string(n++) + command[1]);
      if (!path) continue;
      // With --yes there is no open question that could end the command, so the failure has to
      // come from the path itself. Each message must name that path.
      const CliResult r = Run({command[0], "--yes", *path});
      EXPECT_EQ(r.code, 1) << r.err;
      EXPECT_NE(r.err.find(*path), std::string::npos) << r.err;
      EXPECT_EQ(r.err.find("Такой файл существует"), std::string::npos) << r.err;
      // The list is not cleared between the cases, so it covers all the runs up to here.
      EXPECT_TRUE(recorder.ReceivedFrames().empty());
      EXPECT_EQ(ReadBytes(dir.Path("victim")), victim);
    }
  }
  // Nothing was stamped or reset either: the entire storage is as it was before the first run.
  EXPECT_EQ(recorder.WithMemories([](sim::Memories& m) { return m.storage; }), before);
}

// Whether the terminal at `path` is marked for exclusive use (TIOCEXCL): the
// mark is the terminal's, and root is not kept out by it, so asking is how a
// test run as root sees what the next ordinary user would meet.
bool MarkedExclusive(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return errno == EBUSY;
  int exclusive = 0;
  const bool asked = ioctl(fd, TIOCGEXCL, &exclusive) == 0;
  close(fd);
  return !asked || exclusive != 0;
}

struct EndingSignal {
  int signal;
  const char* name;
};

void PrintTo(const EndingSignal& s, std::ostream* out) { *out << "SIG" << s.name; }

struct ReadoutCommand {
  const char* command;
  const char* file;
  const char* interrupted;  // the last line of stderr
  int readoutsBegun;
};

void PrintTo(const ReadoutCommand& c, std::ostream* out) { *out << c.command; }

// Every signal that ends a command (the terminal closed, Ctrl+\, a write to a
// closed pipe, Ctrl+C, a kill) ends a read-out as Ctrl+C does: the recorder
// leaves its read-out mode, the file named keeps what it held (here:
// nothing) with no temporary left, and the port is free for the next program
// at once.
class ReadoutSignalled : public ::testing::TestWithParam<std::tuple<EndingSignal, ReadoutCommand>> {};

TEST_P(ReadoutSignalled, EndsAsCtrlCDoes) {
  const auto& [ending, command] = GetParam();
  sim::Options options = StillCrane();
  options.paced = true;  // seconds for the transfer: time to signal it
  sim::Simulator recorder(options);
  ASSERT_TRUE(recorder.Start());
  TempDir dir;
  const auto entries = [&] {
    return std::distance(std::filesystem::directory_iterator(dir.Path("")), std::filesystem::directory_iterator{});
  };
  RunningCli run({command.command, dir.Path(command.file), "--port", recorder.DevicePath()});
  // The temporary file appears once the output is open.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (entries() == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_EQ(entries(), 1);
  run.Signal(ending.signal);
  const CliResult r = run.FinishWithin(60);
  ASSERT_TRUE(r.exited) << r.err;
  EXPECT_FALSE(r.stopped);
  EXPECT_EQ(r.code, 128 + ending.signal);
  EXPECT_TRUE(r.err.ends_with(std::string(command.interrupted) + "\n")) << r.err;
  EXPECT_EQ(entries(), 0);
  EXPECT_EQ(recorder.StorageReadBegins(), command.readoutsBegun);
  EXPECT_EQ(recorder.StorageReadEnds(), command.readoutsBegun);
  EXPECT_FALSE(MarkedExclusive(recorder.DevicePath()));
}

INSTANTIATE_TEST_SUITE_P(
    RecorderCommandsInterrupted, ReadoutSignalled,
    ::testing::Combine(
        ::testing::Values(EndingSignal{SIGHUP, "HUP"}, EndingSignal{SIGQUIT, "QUIT"}, EndingSignal{SIGPIPE, "PIPE"},
                          EndingSignal{SIGINT, "INT"}, EndingSignal{SIGTERM, "TERM"}),
        ::testing::Values(ReadoutCommand{"read-settings", "s.krn", "kameya7-cli: interrupted", 0},
                          ReadoutCommand{"dump-storage", "s.nkp",
                                         "kameya7-cli: interrupted: the recorder holds a new read-out stamp, but its "
                                         "read-out counters were not reset; read the storage out again",
                                         1})),
    [](const ::testing::TestParamInfo<ReadoutSignalled::ParamType>& info) {
      std::string name = std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).command;
      std::replace(name.begin(), name.end(), '-', '_');
      return name;
    });

// Ctrl+C (or SIGTERM) while a question waits for its answer on the terminal
// ends the command at once (exit 130, or 143): nothing more reaches the
// recorder, and the file asked about stays as it was.
TEST(RecorderCommandsInterrupted, AtAQuestionTheCommandEndsAtOnce) {
  sim::Simulator recorder(StillCrane());
  ASSERT_TRUE(recorder.Start());
  TempDir dir;
  const Bytes onRecorder =
      recorder.WithMemories([](sim::Memories& m) { return Bytes(m.settings.begin(), m.settings.begin() + 4938); });
  Bytes changed = onRecorder;
  changed[3840] = static_cast<uint8_t>(onRecorder[3840] == 7 ? 8 : 7);
  WriteBytes(dir.Path("changed.krn"), changed);
  // Short content that neither a dump, a settings file nor a PDF would have, so any overwriting
  // shows.
  const Bytes existing = {1, 2, 3};
  WriteBytes(dir.Path("s.nkp"), existing);
  WriteBytes(dir.Path("record.pdf"), existing);
  WriteBytes(dir.Path("kept.krn"), existing);
  const std::string replace = "Такой файл существует ! Заменить ?";
  struct Case {
    std::vector<std::string> args;
    std::string question;
    std::string keptFile;  // stays as `existing`; "" for none
    int signal = SIGINT;
  };
  // None of the cases has --yes, so each command stops at its question. The last one is ended by
  // SIGTERM instead of Ctrl+C.
  const std::vector<Case> cases = {
      {{"dump-storage", dir.Path("s.nkp"), "--port", recorder.DevicePath()}, replace, dir.Path("s.nkp")},
      {{"write-settings", dir.Path("changed.krn"), "--port", recorder.DevicePath()},
       "Вы уверены в правильности установок ?",
       ""},
      {{"print", dir.Path("changed.krn"), "--output", dir.Path("record.pdf")}, replace, dir.Path("record.pdf")},
      {{"read-settings", dir.Path("kept.krn"), "--port", recorder.DevicePath()},
       replace,
       dir.Path("kept.krn"),
       SIGTERM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    // With a terminal as input the question really waits; without one it would be answered with no
    // at once.
    RunningCli run(c.args, {}, CliInput::Terminal);
    // The signal may go out only when the prompt is visible, or it would hit an earlier stage of
    // the command.
    ASSERT_TRUE(run.WaitForError(c.question + " [y/n] ")) << run.ErrorSoFar();
    // Counted at the question and not at the start: write-settings has by then already downloaded
    // the recorder's settings to show the changes.
    const std::size_t sent = recorder.ReceivedFrames().size();
    run.Signal(c.signal);
    const CliResult r = run.FinishWithin(30);
    ASSERT_TRUE(r.exited);
    EXPECT_FALSE(r.stopped);
    // 130 for SIGINT (2) and 143 for SIGTERM (15).
    EXPECT_EQ(r.code, 128 + c.signal);
    // The message starts on a line of its own, not behind the open prompt.
    EXPECT_NE(r.err.find(c.question + " [y/n] \nkameya7-cli: interrupted\n"), std::string::npos) << r.err;
    EXPECT_EQ(recorder.ReceivedFrames().size(), sent);
    if (!c.keptFile.empty()) {
      EXPECT_EQ(ReadBytes(c.keptFile), existing);
    }
  }
  // Holds for all the cases together: the dump asked before it began its read-out, and the changed
  // settings were never written.
  EXPECT_EQ(recorder.StorageReadBegins(), 0);
  EXPECT_EQ(
      recorder.WithMemories([](sim::Memories& m) { return Bytes(m.settings.begin(), m.settings.begin() + 4938); }),
      onRecorder);
}

// Ctrl+C during the bulk write: the command says that the recorder holds a
// partly written image, and that the write must be repeated.
TEST(RecorderCommandsInterrupted, AWriteSaysTheImageIsPartlyWritten) {
  sim::Options options = StillCrane();
  options.paced = true;  // seconds for the write: time to interrupt it
  sim::Simulator recorder(options);
  ASSERT_TRUE(recorder.Start());
  TempDir dir;
  Bytes changed =
      recorder.WithMemories([](sim::Memories& m) { return Bytes(m.settings.begin(), m.settings.begin() + 4938); });
  // Flipping the lowest bit makes each of these ten bytes differ from the recorder's, whatever it
  // holds.
  for (std::size_t a = 3840; a < 3850; ++a) changed[a] = static_cast<uint8_t>(changed[a] ^ 1);
  WriteBytes(dir.Path("changed.krn"), changed);
  RunningCli write(
      {"write-settings", dir.Path("changed.krn"), "--yes", "--no-verify", "--port", recorder.DevicePath()});
  // The same counts as for a verified write: one pass to download the settings, then the bulk
  // write.
  constexpr std::size_t kDownloadFrames = 618, kWriteFrames = 1235;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Past 718 frames the download is over and about a hundred write frames have gone out, with more
  // than a thousand still to come. A signal at this point falls into the bulk write.
  while (recorder.ReceivedFrames().size() < kDownloadFrames + 100 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  write.Signal(SIGINT);
  const CliResult r = write.FinishWithin(60);
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.code, 130);
  EXPECT_NE(r.err.find("kameya7-cli: interrupted: the recorder holds a partly written settings image; write the "
                       "settings again\n"),
            std::string::npos)
      << r.err;
  // Fewer frames than a complete run needs, so the write was really cut short and not merely
  // reported so.
  EXPECT_LT(recorder.ReceivedFrames().size(), kDownloadFrames + kWriteFrames);
  EXPECT_EQ(r.out.find("written to the recorder"), std::string::npos) << r.out;
}

// A lost reply is sent again on a reopened port: the whole settings file
// arrives, for an ordinary user too (the unprivileged run).
TEST_F(RecorderCommands, ReadSettingsOverALineThatLosesEveryFortiethReply) {
  sim::Faults faults;
  faults.dropEvery = 40;
  recorder.SetFaults(faults);
  const CliResult r = Run({"read-settings", dir.Path("a.krn")});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(ReadBytes(dir.Path("a.krn")), RecorderSettings(4938));
  // 618 / 40 is 15 in whole numbers, so more than 633 frames must have arrived: the lost replies
  // were asked for again, not skipped.
  EXPECT_GT(recorder.ReceivedFrames().size(), 618u + 618u / 40);
}

// Every help and version option of every command, before or after the
// command, only shows its text: nothing reaches the recorder, no file appears.
TEST_F(RecorderCommands, HelpAndVersionOptionsRunNothing) {
  // This file never exists. A command that ran in spite of the option would either fail on it or
  // create it, and both are noticed.
  const std::string file = dir.Path("out");
  const std::vector<std::vector<std::string>> commands = {
      {"find", "--port", recorder.DevicePath()},
      {"read-settings", file, "--port", recorder.DevicePath()},
      {"write-settings", file, "--yes", "--port", recorder.DevicePath()},
      {"dump-storage", file, "--yes", "--port", recorder.DevicePath()},
      {"show", file},
      {"report", file, "--csv"},
      {"trace", file, "--failures"},
      {"print", file, "--output", file + ".pdf"},
  };
  // Eight commands with five options in two positions make 80 runs. The recorder and the folder
  // are checked once, after the last of them.
  for (const auto& command : commands) {
    for (const std::string option : {"--help", "-h", "--help-all", "--version", "-v"}) {
      for (const bool first : {false, true}) {
        std::vector<std::string> args = command;
        args.insert(first ? args.begin() : args.end(), option);
        SCOPED_TRACE(::testing::PrintToString(args));
        const CliResult r = RunCli(args);
        ASSERT_TRUE(r.exited);
        EXPECT_EQ(r.code, 0) << r.err;
        // Only the three help forms contain an "h"; --version and -v do not.
        const bool help = option.find('h') != std::string::npos;
        EXPECT_NE(r.out.find(help ? "Usage: " : "kameya7-cli 01.03"), std::string::npos) << r.out;
        if (help) {
          // The help must be that of the command named, even where the option stands before it.
          EXPECT_NE(r.out.find(command[0]), std::string::npos) << r.out;
        }
      }
    }
  }
  // With no frame received, even the probe was not sent.
  EXPECT_TRUE(recorder.ReceivedFrames().empty());
  // The names with an extension are checked too, since a command may add its own to the name
  // given.
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_FALSE(std::filesystem::exists(file + ".krn"));
  EXPECT_FALSE(std::filesystem::exists(file + ".nkp"));
  EXPECT_FALSE(std::filesystem::exists(file + ".pdf"));
}

// The options may stand before or after the command; the port opens again
// for the next program each time.
TEST_F(RecorderCommands, OptionsBeforeOrAfterTheCommand) {
  // With a device path as --port the recorder is named by that path, without a COM number.
  const std::string found = "Recorder on " + recorder.DevicePath() + "\n";
  for (const auto& args : std::vector<std::vector<std::string>>{{"--port", recorder.DevicePath(), "find"},
                                                                {"find", "--port", recorder.DevicePath()}}) {
    SCOPED_TRACE(args[0]);
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(found), std::string::npos) << r.out;
  }
  const CliResult read = RunCli({"--port", recorder.DevicePath(), "--yes", "read-settings", dir.Path("a.krn")});
  EXPECT_EQ(read.code, 0) << read.err;
  EXPECT_EQ(ReadBytes(dir.Path("a.krn")), RecorderSettings(4938));
  // "--" ends the options, so what follows is taken as a file name. The error about the missing
  // file shows that the options before the command were accepted and that report itself ran.
  const CliResult report = RunCli({"--csv", "--separator", ",", "report", "--", dir.Path("none.nkp")});
  EXPECT_EQ(report.code, 1);
  EXPECT_NE(report.err.find("none.nkp: no such file"), std::string::npos) << report.err;
}

// Ctrl+C during the search ends it within the exchange under way, as an
// interruption, not as "no recorder".
TEST(RecorderCommandsInterrupted, SearchEndsWithinOneExchange) {
  sim::Options options = StillCrane();
  options.faults.silence = true;  // every port opens, none answers: a long search
  sim::Simulator silent(options);
  ASSERT_TRUE(silent.Start());
  TempDir dir;
  std::string ports = silent.DevicePath();
  // Sixteen entries that all lead to the same silent device, so a search that ignored the signal
  // would go on for long.
  for (int i = 2; i <= 16; ++i) ports += ":" + silent.DevicePath();
  RunningCli find({"find"}, {{"KAMEYA7_PORTS", ports}, {"KAMEYA7_SYSFS_ROOT", dir.Path("")}});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (silent.ReceivedFrames().empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Taken before the signal, as the base for the limit at the end.
  const std::size_t sent = silent.ReceivedFrames().size();
  ASSERT_GT(sent, 0u);
  find.Signal(SIGINT);
  const CliResult r = find.Finish();
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.code, 130);
  // The exact text: an interrupted search must not also claim that no recorder was found.
  EXPECT_EQ(r.err, "kameya7-cli: interrupted\n");
  // The search stopped at the first port and did not move on to the second.
  EXPECT_EQ(r.out.find("COM2"), std::string::npos) << r.out;
  // One more frame is allowed, because it may go out between the count and the arrival of the
  // signal.
  EXPECT_LE(silent.ReceivedFrames().size(), sent + 1);
}

// A port that does not open: the system's reason, and what to do about it.
struct OpenFailure {
  const char* name;
  const char* reason;         // the system's text
  const char* advice;         // the line after it ("" for none); PORT stands for the path
  const char* russianReason;  // the same under LANG=ru_RU.UTF-8, no Russian locale needed
};

// Googletest calls this to show the parameter in its messages; without it the struct would appear
// as raw bytes.
void PrintTo(const OpenFailure& c, std::ostream* out) { *out << c.name; }

class PortNotOpened : public ::testing::TestWithParam<OpenFailure> {};

TEST_P(PortNotOpened, SaysWhyAndWritesNothing) {
  const OpenFailure& c = GetParam();
  sim::Simulator recorder(StillCrane());
  ASSERT_TRUE(recorder.Start());
  TempDir dir;
  std::string port = dir.Path("missing");
  int holder = -1;
  const std::string name = c.name;
  if (name == "Busy") {  // another program holds the simulator's port
    port = recorder.DevicePath();
    holder = open(port.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
  } else if (name == "NotATty") {
    port = dir.Path("plain");
    WriteBytes(port, {1, 2, 3});
  } else if (name == "NoPermission") {
    if (geteuid() == 0) GTEST_SKIP() << "root may open any device; the unprivileged run covers this";
    port = dir.Path("locked");
    WriteBytes(port, {});
    chmod(port.c_str(), 0);
  }
  const CliResult r = RunCli({"dump-storage", dir.Path("s.nkp"), "--port", port});
  const CliResult russian = RunCli({"dump-storage", dir.Path("s.nkp"), "--port", port}, {{"LANG", "ru_RU.UTF-8"}});
  if (holder >= 0) close(holder);
  EXPECT_EQ(russian.err.rfind("kameya7-cli: не удаётся открыть " + port + ": " + c.russianReason + "\n", 0), 0u)
      << russian.err;
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.code, 1);
  std::string advice = c.advice;
  if (const auto at = advice.find("PORT"); at != std::string::npos) advice.replace(at, 4, port);
  EXPECT_EQ(r.err, "kameya7-cli: cannot open " + port + ": " + c.reason + "\n" + advice);
  EXPECT_FALSE(std::filesystem::exists(dir.Path("s.nkp")));
  EXPECT_EQ(recorder.StorageReadBegins(), 0);
}

// A port the user may not open: the search's fixed message, then the port
// with its device, the system's reason and the fix that fits the device;
// --port COMn says the same of that port.
struct PermissionCase {
  const char* name;
  Refusal refusal;
  const char* advice;  // PORT stands for the device, GROUP for its group
};

void PrintTo(const PermissionCase& c, std::ostream* out) { *out << c.name; }

class PortRefused : public ::testing::TestWithParam<PermissionCase> {};

TEST_P(PortRefused, NamesTheDeviceAndTheFix) {
  const PermissionCase& c = GetParam();
  const RefusedPort port(c.refusal);
  // Whether such a device can be arranged depends on the user and the system; RefusedPort gives
  // the reason when it cannot.
  if (!port.SkipReason().empty()) GTEST_SKIP() << port.SkipReason();
  TempDir dir;
  std::string advice = c.advice;
  for (const auto& [marker, value] :
       {std::pair<std::string, std::string>{"PORT", port.Path()}, {"GROUP", port.Group()}}) {
    // Replaces every occurrence, since the advice names the group twice. A value must not contain
    // its own marker, or the loop would not end.
    for (auto at = advice.find(marker); at != std::string::npos; at = advice.find(marker))
      advice.replace(at, marker.size(), value);
  }
  const std::string refused = "kameya7-cli: cannot open COM1 (" + port.Path() + "): Permission denied\n" + advice;
  const std::map<std::string, std::string> env{{"KAMEYA7_PORTS", port.Path()}, {"KAMEYA7_SYSFS_ROOT", dir.Path("")}};

  // Run without root's rights, because root passes the permission check and would open the port.
  const CliResult search = RunCliAsOrdinaryUser({"find"}, env);
  ASSERT_TRUE(search.exited);
  EXPECT_EQ(search.code, 1);
  // The search gives its general message first and then the reason for the port. With --port COM1
  // below, the reason stands alone.
  EXPECT_EQ(search.err,
            "Не удается установить связь с регистратором ! Проверьте правильность соединений !\n" + refused);
  EXPECT_NE(search.out.find(" COM1 недоступен"), std::string::npos) << search.out;  // the log keeps its own texts

  const CliResult named = RunCliAsOrdinaryUser({"find", "--port", "COM1"}, env);
  EXPECT_EQ(named.code, 1);
  EXPECT_EQ(named.err, refused);
}

// The names become part of the test names, so they must be unique and consist of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    RecorderCommands, PortRefused,
    ::testing::Values(
        PermissionCase{"GroupOwned", Refusal::GroupOwned,
                       "kameya7-cli: PORT belongs to the group GROUP; join it with \"sudo adduser $USER GROUP\", then "
                       "log out and log in again\n"},
        PermissionCase{"NoGroup", Refusal::NoGroup,
                       "kameya7-cli: no group you could join may open PORT; ask the administrator for access to it\n"},
        // Root's group is no group to join: its members are administrators.
        PermissionCase{"RootGroup", Refusal::RootGroup,
                       "kameya7-cli: no group you could join may open PORT; ask the administrator for access to it\n"},
        PermissionCase{"NotADevice", Refusal::NotADevice, ""}),
    [](const ::testing::TestParamInfo<PermissionCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    RecorderCommands, PortNotOpened,
    ::testing::Values(OpenFailure{"Missing", "No such file or directory", "", "Нет такого файла или каталога"},
                      OpenFailure{"Busy", "Device or resource busy",
                                  "kameya7-cli: another program holds PORT; end it or wait until it lets the port go\n",
                                  "Устройство или ресурс занято"},
                      OpenFailure{"NotATty", "Inappropriate ioctl for device",
                                  "kameya7-cli: PORT is not a serial port\n", "Неподходящий ioctl для устройства"},
                      // A plain file: no group to join, no administrator to ask.
                      OpenFailure{"NoPermission", "Permission denied", "", "Отказано в доступе"}),
    [](const ::testing::TestParamInfo<OpenFailure>& info) { return std::string(info.param.name); });

}  // namespace
