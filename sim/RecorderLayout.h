#pragma once
// Where the recorder keeps things in its four memories: the addresses the
// firmware and the program agree on.
#include <cstdint>

namespace sim::layout {

// Working memory (RAM).
constexpr uint32_t kStatusByte = 6;       // bits 1..7: discrete inputs 1..7, clear while active
constexpr uint32_t kConverterCodes = 32;  // eight 16-bit words; word 0 is the reference
constexpr int kConverterChannels = 8;
constexpr uint32_t kOperatingSeconds = 164;  // 32-bit counters, copied to storage at a read-out
constexpr uint32_t kLiftCount = 168;
constexpr uint32_t kOverloadCount = 172;
constexpr uint32_t kLiftedTenthsOfTonne = 176;
constexpr uint32_t kLogRecordsWritten = 180;
constexpr uint32_t kLogPosition = 184;         // 16-bit: index of the next log record (1..1984 once written)
constexpr uint32_t kCurrentLoadPercent = 311;  // Float24

// Settings memory.
constexpr uint32_t kSettingsImageSize = 4946;
constexpr uint32_t kModeNames = 256;  // counted text of 254: 16 lines of 14, CR LF between
constexpr uint32_t kModeGuard = 512;
constexpr uint32_t kModeCount = 513;
constexpr uint32_t kLengthPoints = 514;   // 514, 517, 520: m
constexpr uint32_t kAnglePoints = 523;    // 523, 526, 529: degrees
constexpr uint32_t kCapacityTable = 694;  // 100 records of 22 bytes
constexpr uint32_t kCapacityRecordSize = 22;
constexpr uint32_t kSupplyVoltage = 2894;
constexpr uint32_t kTolerances = 2897;  // five (min, max) pairs: load, length, angle, wind, rod
constexpr uint32_t kTelescopicBoom = 2939;
constexpr uint32_t kRodCompensation = 2940;
constexpr uint32_t kWindSensorFitted = 2941;
constexpr uint32_t kWeighingMethod = 2943;  // 0 = rope force
constexpr uint32_t kRodAreaRatio = 2955;
constexpr uint32_t kCylinderReferenceAngle = 2958;
constexpr uint32_t kCylinderSides = 2961;  // 2961, 2964, 2967
constexpr uint32_t kWeightMultiplier = 2970;
constexpr uint32_t kHookWeight = 3000;
constexpr uint32_t kReachOffset = 3030;
constexpr uint32_t kChannelTexts = 3033;  // seven counted texts of 4 in 5-byte slots
constexpr uint32_t kChannelTextSlot = 5;
constexpr uint32_t kAveraging = 3840;
constexpr uint32_t kLengthVolts = 4096;         // 4096, 4099, 4102
constexpr uint32_t kAngleVolts = 4186;          // 4186, 4189, 4192
constexpr uint32_t kDeflection = 4195;          // 4195, 4198, 4201
constexpr uint32_t kReachCorrection = 4285;     // 4285 (first length), 4288 (third length)
constexpr uint32_t kWindVolts = 4375;           // 4375, 4378, 4381
constexpr uint32_t kWindSpeeds = 4384;          // 4384, 4387, 4390: 5 x m/s
constexpr uint32_t kZeroLoadTable = 4393;       // 3 groups of 18 bytes: zero loads +0/+3/+6,
constexpr uint32_t kNormalisationTable = 4402;  // normalisations +9/+12/+15
constexpr uint32_t kLoadTableGroup = 18;

// Data storage.
constexpr uint32_t kServiceTexts = 512;  // 512, 544, 576, 608 (31); 640, 672, 704, 736 (63)
constexpr uint32_t kInstallationDate = 768;
constexpr uint32_t kLastReadOut = 776;
constexpr uint32_t kReadOutCopies = 784;  // 784..800 copies of RAM 164..180, 804 of RAM 184
constexpr uint32_t kReadOutLogPosition = 804;
constexpr uint32_t kTotalCycles = 806;
constexpr uint32_t kOverloadCycles = 810;
constexpr uint32_t kPeakLoadPercent = 814;       // x 256
constexpr uint32_t kLiftedTonnes = 818;          // x 10
constexpr uint32_t kCharacteristicNumber = 822;  // x 256
constexpr uint32_t kCyclesSinceReadOut = 826;
constexpr uint32_t kStatisticsGroups = 838;  // four groups of 64 bytes
constexpr uint32_t kStatisticsGroupSize = 64;
constexpr uint32_t kGroupStamp = 56;   // offset of a group's date-time stamp
constexpr int kHistogramClasses = 13;  // counters 1..13 of a group; counter 0 = the group's cycles
constexpr uint32_t kRegistrationNumber = 1094;
constexpr uint32_t kServiceInfoState = 1126;
constexpr uint32_t kChannelTextCopies = 1127;
constexpr uint32_t kLog = 2048;
constexpr uint32_t kLogRecordSize = 32;
constexpr uint32_t kLogRecords = 1984;

// Operational log record.
constexpr uint32_t kLogFlags = 0;  // bit 7: empty slot; bits 0..6: commands 1..7 active
constexpr uint32_t kLogTime = 1;   // 8-byte clock record
constexpr uint32_t kLogReach = 16;
constexpr uint32_t kLogWeight = 19;
constexpr uint32_t kLogLoad = 22;
constexpr uint32_t kLogAzimuth = 25;

}  // namespace sim::layout
