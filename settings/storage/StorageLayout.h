#pragma once
// Addresses of the recorder's data storage (memory space msStorage) and of
// the working-memory counters that the storage read-out copies into it.
#include <array>
#include <cstdint>

constexpr int32_t StorageSize = 65536;   // addresses 0..65535
constexpr int32_t StorageBlockSize = 8;  // one ReadBlock; a storage file is 8192 of them

// Service information confirmed (0) or not (255).
constexpr int32_t StorageServiceInfoStateAddr = 1126;
constexpr uint8_t ServiceInfoConfirmed = 0;

// Stamped and copied at each read-out (date-time stamps: 32-bit time word at
// the address, date word at address + 4).
constexpr int32_t StorageReadoutStampAddr = 776;
constexpr std::array<int32_t, 5> RamReadoutCounterAddr = {164, 168, 172, 176, 180};
constexpr std::array<int32_t, 5> StorageReadoutCounterCopyAddr = {784, 788, 792, 796, 800};
constexpr int32_t RamLogPositionAddr = 184;          // 16-bit
constexpr int32_t StorageLogPositionCopyAddr = 804;  // 16-bit
// Seven counted texts of up to 4 characters: the discrete channels' messages.
constexpr int32_t StorageChannelTextsAddr = 1127;  // 1127, 1132, ..., 1157

// Reset after a complete read-out.
constexpr int32_t StorageResetCounterCopyAddr = 792;      // copy of RAM 172
constexpr int32_t StorageResetStatisticsValueAddr = 826;  // statistics value reset per read-out
constexpr int32_t StorageStatisticsGroupSize = 64;        // groups at 838, 902, 966, 1030
constexpr int32_t StorageStatisticsGroup1Addr = 902;      // fourteen 32-bit counters ...
constexpr int StorageStatisticsGroupCounters = 14;
constexpr int32_t StorageStatisticsGroup1StampAddr = 958;  // ... then its date-time stamp
