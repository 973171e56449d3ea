// The reply stream into the frame exchange and the typed memory operations:
// whatever comes back on the line, an operation succeeds only on valid
// replies, leaves its outputs alone when it fails, makes at most six
// attempts per exchange and sends only well-formed command frames.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

#include "COM_PORT.h"
#include "FindRecorder.h"
#include "FuzzPort.h"
#include "Pribor_Fun.h"

namespace {

constexpr int kAttempts = 6;

uint8_t SumOfTen(const uint8_t* frame) {
  uint8_t sum = 0;
  for (int i = 0; i < 10; ++i) sum = static_cast<uint8_t>(sum + frame[i]);
  return sum;
}

// Checks an upper bound only, as an operation may stop early: `exchanges` is the most the
// operation can need, each with up to kAttempts frames.
void CheckSentFrames(std::size_t exchanges) {
  const auto& sent = FuzzPortSent();
  FUZZ_CHECK(sent.size() <= exchanges * kAttempts);
  for (const SentFrame& frame : sent) {
    FUZZ_CHECK(frame[0] <= 31);
    FUZZ_CHECK(frame[5] == 0 && frame[6] == 0);
    FUZZ_CHECK(frame[9] == 0xAA);
    FUZZ_CHECK(frame[10] == SumOfTen(frame.data()));
  }
}

// On success AttemptsLeft must still be at least 1, so a count of 0 can only go with failure.
// ReplyFrame is looked at only on success, since a failed exchange may leave anything in it.
void CheckReply(bool ok) {
  FUZZ_CHECK(AttemptsLeft >= 0 && AttemptsLeft <= kAttempts);
  if (ok) {
    FUZZ_CHECK(ReplyFrame[9] == 0x55);
    FUZZ_CHECK(ReplyFrame[10] == SumOfTen(ReplyFrame));
    FUZZ_CHECK(AttemptsLeft >= 1);
  }
}

class QuietSearch : public FindListener {
 public:
  void FindLog(const std::string&) override {}
  void FindProgress(int position) override { FUZZ_CHECK(position >= 0 && position <= kAttempts); }
};

void Exchange(FuzzedDataProvider& in) {
  const uint8_t code = in.ConsumeIntegral<uint8_t>();
  const uint16_t address = in.ConsumeIntegral<uint16_t>();
  const uint32_t data = in.ConsumeIntegral<uint32_t>();
  // Taken last, after the arguments, so the rest of the input becomes the line's replies. The port
  // keeps a pointer to these bytes instead of a copy, so `stream` must live until the operation
  // has returned.
  const auto stream = in.ConsumeRemainingBytes<uint8_t>();
  FuzzPortFeed(stream.data(), stream.size());
  CheckReply(SendCommand(code, address, data));
  CheckSentFrames(1);
}

void FourWords(FuzzedDataProvider& in) {
  const uint8_t space = in.ConsumeIntegralInRange<uint8_t>(0, 4);
  const int32_t address = in.ConsumeIntegral<int32_t>();
  const auto stream = in.ConsumeRemainingBytes<uint8_t>();
  FuzzPortFeed(stream.data(), stream.size());
  // Four different marks, so a failed read that wrote even one word, or swapped two, is noticed.
  uint16_t w[4] = {0x1111, 0x2222, 0x3333, 0x4444};
  const bool ok = ReadFourWords(space, address, w[0], w[1], w[2], w[3]);
  CheckReply(ok);
  if (!ok) FUZZ_CHECK(w[0] == 0x1111 && w[1] == 0x2222 && w[2] == 0x3333 && w[3] == 0x4444);
  // Space 4 is generated on purpose: it must be refused before a frame goes out.
  if (space > 3) FUZZ_CHECK(!ok && FuzzPortSent().empty());
  CheckSentFrames(1);
}

// The frame bound rounds the text up to whole blocks of eight: maxLength 9 allows 1 + 16 / 8 = 3
// exchanges, so at most 18 frames.
void Text(FuzzedDataProvider& in) {
  const uint8_t space = in.ConsumeIntegralInRange<uint8_t>(0, 4);
  const int32_t address = in.ConsumeIntegral<int32_t>();
  const uint8_t maxLength = in.ConsumeIntegral<uint8_t>();
  const auto stream = in.ConsumeRemainingBytes<uint8_t>();
  FuzzPortFeed(stream.data(), stream.size());
  // Starts non-empty, so the check for space 4 proves that a refused read clears the text.
  std::string text = "left over";
  const bool ok = ReadText(space, address, text, maxLength);
  FUZZ_CHECK(text.size() <= maxLength);
  if (space > 3) FUZZ_CHECK(!ok && text.empty());
  // One read for the length, then one for every eight characters.
  CheckSentFrames(1 + (maxLength + 7) / 8);
}

void WriteTextOut(FuzzedDataProvider& in) {
  const uint8_t space = in.ConsumeIntegralInRange<uint8_t>(0, 4);
  const int32_t address = in.ConsumeIntegral<int32_t>();
  const uint8_t maxLength = in.ConsumeIntegral<uint8_t>();
  // Up to 300 characters, more than the 255 that maxLength can hold, so texts that must be cut are
  // tried too.
  const std::string text = in.ConsumeRandomLengthString(300);
  const auto stream = in.ConsumeRemainingBytes<uint8_t>();
  FuzzPortFeed(stream.data(), stream.size());
  const bool ok = WriteText(space, address, text, maxLength);
  // Each character costs an exchange of its own after the length byte: 300 characters with
  // maxLength 255 give 256 exchanges.
  const std::size_t length = std::min<std::size_t>(text.size(), maxLength);
  CheckSentFrames(1 + length);
  if (space >= 3) FUZZ_CHECK(!ok && FuzzPortSent().empty());  // no byte writes to the clock
  // A write reported done sent the length byte and every character.
  if (ok) FUZZ_CHECK(FuzzPortSent().size() >= 1 + length);
}

void Clock(FuzzedDataProvider& in) {
  const uint8_t space = in.ConsumeIntegralInRange<uint8_t>(0, 4);
  const int32_t address = in.ConsumeIntegral<int32_t>();
  const auto stream = in.ConsumeRemainingBytes<uint8_t>();
  FuzzPortFeed(stream.data(), stream.size());
  // A mark that a double holds exactly, so the comparison after a failure can be exact.
  double dateTime = -12345.5;
  const bool ok = ReadClock(space, address, dateTime);
  if (!ok) FUZZ_CHECK(dateTime == -12345.5);
  CheckSentFrames(1);
}

void Search(FuzzedDataProvider& in) {
  const auto stream = in.ConsumeRemainingBytes<uint8_t>();
  FuzzPortFeed(stream.data(), stream.size());
  // Feeding opens the port, so it is closed again afterwards to let the search start without a
  // link.
  ComClose();
  LinkOpen = false;
  QuietSearch search;
  const bool found = FindRecorder(search);
  FUZZ_CHECK(!SearchActive);
  FUZZ_CHECK(found == LinkOpen);
  // One exchange for each of the sixteen port names the fuzz port sets up, 96 frames at most.
  CheckSentFrames(16);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  // Globals outlive a run, and a search that found nothing leaves LinkOpen false, so it is set
  // again for each input.
  LinkOpen = true;
  switch (in.ConsumeIntegralInRange<int>(0, 5)) {
    case 0: Exchange(in); break;
    case 1: FourWords(in); break;
    case 2: Text(in); break;
    case 3: WriteTextOut(in); break;
    case 4: Clock(in); break;
    default: Search(in); break;
  }
  return 0;
}
