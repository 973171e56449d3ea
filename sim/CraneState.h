#pragma once
// The physical state of the simulated crane and what its sensors make of it.
#include <array>
#include <cstdint>

namespace sim {

struct CraneState {
  double boomLength = 30.0;  // m
  double boomAngle = 70.0;   // degrees above the horizontal
  double load = 0.0;         // t on the hook, the hook itself not counted
  double wind = 4.0;         // m/s
  double azimuth = 10.0;     // degrees of slew
  uint8_t commands = 0;      // bits 0..6: discrete commands 1..7 active
};

// Deflection of the jib under the load (degrees per tonne) at a jib length.
double DeflectionAt(double boomLength);
// The jib angle with its droop under the load.
double LoadedAngle(const CraneState& state);
// Reach (m) of the hook: jib heel offset + jib along its loaded angle.
double ReachOf(const CraneState& state);

// Converter words of RAM 32..47 for the state; the reference word is far
// below its working value when the converter has lost its reference.
std::array<uint16_t, 8> ConverterCodes(const CraneState& state, bool missingReference);
// Status byte at RAM 6: bit k (1..7) clear while discrete command k is active.
uint8_t StatusByteOf(const CraneState& state);

}  // namespace sim
