// The typed reads and writes against the simulator's memories: the command
// code each space uses, the bytes a write leaves, the value a read returns,
// and the spaces each operation refuses.
#include <functional>
#include <set>
#include <utility>

#include "CommandCodes.h"
#include "Errors.h"
#include "LinkFixture.h"

namespace {

// Checks the typed reads and writes in each memory space from both ends: the call's result, and
// the simulator's memory and received frames behind it. A table of round trips gives, for each
// value type, the write codes, the bytes left in memory and a way to read the value back, and one
// test runs it over the three data spaces. The clock has tests of its own because it takes fewer
// operations. The space constants double as indexes into the code tables, so their values and the
// table order must stay in step.
std::vector<uint8_t>& SpaceOf(sim::Memories& m, uint8_t space) {
  switch (space) {
    case msRam: return m.ram;
    case msStorage: return m.storage;
    case msSettings: return m.settings;
    default: return m.clock;
  }
}

class MemoryOperationsTest : public SimulatorTest {
 protected:
  std::vector<uint8_t> MemoryAt(uint8_t space, int32_t address, size_t count) {
    // The bytes are copied out inside the callback, so the result does not refer to the
    // simulator's memory. No frame is sent, which keeps these checks out of TakeCodes.
    return simulator.WithMemories([&](sim::Memories& m) {
      auto& bytes = SpaceOf(m, space);
      return std::vector<uint8_t>(bytes.begin() + address, bytes.begin() + address + count);
    });
  }
  void SetMemory(uint8_t space, int32_t address, const std::vector<uint8_t>& values) {
    simulator.WithMemories(
        [&](sim::Memories& m) { std::copy(values.begin(), values.end(), SpaceOf(m, space).begin() + address); });
  }
  // The code byte of every frame since the last check.
  std::vector<int> TakeCodes() {
    std::vector<int> codes;
    for (const auto& f : Frames()) codes.push_back(f[0]);
    // Clearing here makes each check cover only the exchanges since the one before, so a loop can
    // compare exact lists on every pass.
    simulator.ClearReceived();
    return codes;
  }
};

// msClock is left out because it refuses byte, word and float writes.
constexpr uint8_t kDataSpaces[] = {msRam, msStorage, msSettings};
// Indexed by space: msRam 0, msStorage 7, msSettings 12, msClock 5. A read uses the same code
// whatever the value type, which is why one table serves all round trips.
constexpr int kReadCodes[] = {0, 7, 12, 5};

struct RoundTrip {
  const char* name;
  int writeCodes[3];            // msRam, msStorage, msSettings
  std::vector<uint8_t> stored;  // the bytes the write leaves, lowest address first
  // Takes the space and the address; the value written is fixed inside the function and must match
  // both stored and readBack.
  std::function<bool(uint8_t, int32_t)> write;
  std::function<bool(uint8_t, int32_t)> readBack;  // reads and compares
};

// Integers are stored lowest byte first, so 0xBEEF leaves 0xEF, 0xBE. A float takes three bytes:
// -2.5 is -1.25 × 2, giving the exponent byte 127 + 1 = 0x80, then the sign bit 0x80 plus the
// fraction 0.25 × 128 = 0x20, together 0xA0, then 0x00. The value fits exactly, so reading it back
// can be compared with ==.
const RoundTrip kRoundTrips[] = {
    {"byte",
     {1, 8, 13},
     {0xA5},
     [](uint8_t s, int32_t a) { return WriteByte(s, a, 0xA5); },
     [](uint8_t s, int32_t a) {
       uint8_t v = 0;
       return ReadByte(s, a, v) && v == 0xA5;
     }},
    {"word",
     {2, 9, 14},
     {0xEF, 0xBE},
     [](uint8_t s, int32_t a) { return WriteWord(s, a, 0xBEEF); },
     [](uint8_t s, int32_t a) {
       uint16_t v = 0;
       return ReadWord(s, a, v) && v == 0xBEEF;
     }},
    {"float",
     {3, 10, 15},
     {0x80, 0xA0, 0x00},
     [](uint8_t s, int32_t a) { return WriteFloat(s, a, -2.5L); },
     [](uint8_t s, int32_t a) {
       Extended v = 0;
       return ReadFloat(s, a, v) && v == -2.5L;
     }},
    {"long",
     {4, 11, 16},
     {0x78, 0x56, 0x34, 0x12},
     [](uint8_t s, int32_t a) { return WriteLong(s, a, 0x12345678); },
     [](uint8_t s, int32_t a) {
       uint32_t v = 0;
       return ReadLong(s, a, v) && v == 0x12345678;
     }},
};

// Every code a memory operation sends is described back as that operation
// on that space; the three commands without a space follow; nothing else
// is a command.
TEST(CommandCodes, DescriptionsAreTheCodesReadBack) {
  using Code = std::optional<uint8_t> (*)(uint8_t);
  const std::pair<Code, CommandOperation> operations[] = {{ReadCode, CommandOperation::Read},
                                                          {ByteWriteCode, CommandOperation::WriteByte},
                                                          {WordWriteCode, CommandOperation::WriteWord},
                                                          {FloatWriteCode, CommandOperation::WriteFloat},
                                                          {LongWriteCode, CommandOperation::WriteLong}};
  std::set<int> described;
  for (uint8_t space : {msRam, msStorage, msSettings, msClock}) {
    for (const auto& [code, operation] : operations) {
      // An empty result means that the space does not take the operation, as with a byte write to
      // the clock, so there is no code to describe.
      if (!code(space)) continue;
      const auto d = DescribeCommandCode(*code(space));
      ASSERT_TRUE(d) << int(*code(space));
      EXPECT_EQ(d->operation, operation) << int(*code(space));
      EXPECT_EQ(d->space, space) << int(*code(space));
      // Collects the codes met so far, for the sweep over all byte values at the end.
      described.insert(*code(space));
    }
  }
  for (const auto& [code, operation] : {std::pair{StorageReadBeginCode, CommandOperation::StorageReadBegin},
                                        std::pair{StorageReadEndCode, CommandOperation::StorageReadEnd},
                                        std::pair{VersionReadCode, CommandOperation::VersionRead}}) {
    const auto d = DescribeCommandCode(code);
    ASSERT_TRUE(d) << int(code);
    EXPECT_EQ(d->operation, operation);
    EXPECT_FALSE(d->space);
    described.insert(code);
  }
  // The sweep catches descriptions of codes that nothing sends. Codes 0 to 4 belong to msRam, 5
  // and 6 to msClock, 7 to 11 to msStorage, 12 to 16 to msSettings, and 17 to 19 have no space.
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(DescribeCommandCode(static_cast<uint8_t>(code)).has_value(), described.count(code) == 1) << code;
  }
}

TEST_F(MemoryOperationsTest, WritesAndReadsEverySpace) {
  const int32_t address = 4000;
  for (uint8_t space : kDataSpaces) {
    for (const auto& op : kRoundTrips) {
      SCOPED_TRACE(std::string(op.name) + " in space " + std::to_string(space));
      // Refilled for each operation, because the bytes left by the one before would hide a write
      // that is too short or too long.
      SetMemory(space, address, std::vector<uint8_t>(8, 0xEE));
      ASSERT_TRUE(op.write(space, address));
      std::vector<uint8_t> expected = op.stored;
      expected.resize(8, 0xEE);  // nothing beyond the value changes
      EXPECT_EQ(MemoryAt(space, address, 8), expected);
      ASSERT_TRUE(op.readBack(space, address));
      // One frame for the write and one for the read: neither may be split or repeated.
      EXPECT_EQ(TakeCodes(), (std::vector<int>{op.writeCodes[space], kReadCodes[space]}));
    }
  }
}

TEST_F(MemoryOperationsTest, ReadBlockReturnsEightBytesInAddressOrder) {
  const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5, 6, 7, 8};
  for (uint8_t space : {msRam, msStorage, msSettings, msClock}) {
    // Address 16 is the first byte after the two eight-byte clock copies at 0 and 8. The 65000
    // used elsewhere is above 32767, so an address treated as a signed 16-bit number would show up
    // here.
    const int32_t address = space == msClock ? 16 : 65000;  // clear of the running clock record
    SetMemory(space, address, bytes);
    uint8_t block[8] = {};
    ASSERT_TRUE(ReadBlock(space, address, block)) << int(space);
    EXPECT_EQ(std::vector<uint8_t>(block, block + 8), bytes) << int(space);
    EXPECT_EQ(TakeCodes(), std::vector<int>{kReadCodes[space]});
  }
}

TEST_F(MemoryOperationsTest, ClockTakesOnlyLongWrites) {
  EXPECT_FALSE(WriteByte(msClock, 8, 1));
  EXPECT_FALSE(WriteWord(msClock, 8, 1));
  EXPECT_FALSE(WriteFloat(msClock, 8, 1.0L));
  // The three refusals must come before anything is sent, not as an answer from the recorder.
  EXPECT_TRUE(TakeCodes().empty());
  ASSERT_TRUE(WriteLong(msClock, 20, 0x01020304));
  EXPECT_EQ(TakeCodes(), std::vector<int>{6});
  EXPECT_EQ(MemoryAt(msClock, 20, 4), (std::vector<uint8_t>{4, 3, 2, 1}));
  uint32_t value = 0;
  ASSERT_TRUE(ReadLong(msClock, 20, value));
  EXPECT_EQ(value, 0x01020304u);
}

TEST_F(MemoryOperationsTest, UnknownSpacesAreRefusedWithoutAnExchange) {
  // 4 is the first value after msClock and 255 the largest a byte can hold. Both are written as
  // uint8_t so that the list has the parameter's type.
  for (uint8_t space : {uint8_t{4}, uint8_t{255}}) {
    uint8_t byte = 9;
    uint16_t word = 9, w1 = 9, w2 = 9, w3 = 9;
    uint32_t longValue = 9;
    Extended real = 9;
    uint8_t block[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    std::string text = "old";
    double dateTime = 9;
    EXPECT_FALSE(ReadByte(space, 0, byte));
    EXPECT_FALSE(ReadWord(space, 0, word));
    EXPECT_FALSE(ReadFourWords(space, 0, word, w1, w2, w3));
    EXPECT_FALSE(ReadFloat(space, 0, real));
    EXPECT_FALSE(ReadLong(space, 0, longValue));
    EXPECT_FALSE(ReadBlock(space, 0, block));
    EXPECT_FALSE(WriteByte(space, 0, 1));
    EXPECT_FALSE(WriteWord(space, 0, 1));
    EXPECT_FALSE(WriteFloat(space, 0, 1));
    EXPECT_FALSE(WriteLong(space, 0, 1));
    EXPECT_FALSE(ReadText(space, 0, text, 31));
    EXPECT_FALSE(WriteText(space, 0, "abc", 31));
    EXPECT_FALSE(ReadClock(space, 0, dateTime));
    EXPECT_FALSE(WriteClock(space, 0));
    EXPECT_EQ(byte, 9);
    // Each of the four words started at 9, so an untouched set adds up to 36.
    EXPECT_EQ(word + w1 + w2 + w3, 36);
    EXPECT_EQ(longValue, 9u);
    EXPECT_EQ(real, 9);
    EXPECT_EQ(block[0] + block[7], 18);
    EXPECT_EQ(text, "");  // ReadText empties its text before anything else
    EXPECT_EQ(dateTime, 9);
  }
  // Checked once after both spaces: none of the calls above, reads or writes, may have sent a
  // frame.
  EXPECT_TRUE(Frames().empty());
}

TEST_F(MemoryOperationsTest, FloatOverflowThrowsBeforeAnyExchange) {
  // 1e39 is beyond the single-precision limit of about 3.4e38. The error is thrown during
  // conversion, so the recorder's memory is not changed.
  EXPECT_THROW(WriteFloat(msSettings, 0, 1e39L), FloatError);
  EXPECT_TRUE(Frames().empty());
}

TEST_F(MemoryOperationsTest, FourWordsArriveInArgumentOrder) {
  // Four different values, so that swapped or repeated words cannot pass.
  const uint16_t codes[4] = {0x1111, 0x2222, 0x3333, 0x4444};
  for (int channel = 0; channel < 4; ++channel) simulator.SetConverterCode(channel, codes[channel]);
  uint16_t w0 = 0, w1 = 0, w2 = 0, w3 = 0;
  // The simulator shows its four converter codes in msRam from address 32, channel 0 first, two
  // bytes each.
  ASSERT_TRUE(ReadFourWords(msRam, 32, w0, w1, w2, w3));
  EXPECT_EQ(w0, 0x1111);
  EXPECT_EQ(w1, 0x2222);
  EXPECT_EQ(w2, 0x3333);
  EXPECT_EQ(w3, 0x4444);
}

}  // namespace
