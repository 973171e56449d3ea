#pragma once
// The load-sensor sensitivity of a crane weighed by the pressure in its
// hydraulic cylinder: the cylinder spans a triangle with the boom, its length
// changes with the boom angle, and so does the lever by which the load acts on
// it. The crane geometry dialog keeps a 3 x 3 matrix of this sensitivity over
// the three reference reaches and the three reference boom angles, normalised
// to the cell (minimum reach, maximum angle). Standard C++ only; all
// arithmetic in extended precision.
#include <array>
#include <cstddef>
#include <optional>

#include "Errors.h"
#include "Extended.h"

// Sides A, B, C of the cylinder triangle (m) and the boom angle Alpha
// (degrees) at which the triangle closes with side C.
struct CylinderTriangle {
  Extended A = 0, B = 0, C = 0;
  Extended Alpha = 0;
};

// An arithmetic fault of the computation: a boom angle of 90 degrees, a zero
// divisor, an arccosine or square-root argument outside its domain (also by a
// rounding just past it), a zero normalising cell, a result beyond the
// extended range. what() names the fault in Russian, for the user.
class SensitivityFault : public FloatError {
 public:
  using FloatError::FloatError;
};

// Each side is shorter than the sum of the other two; a degenerate triangle
// (a side equal to that sum) is impossible.
bool IsPossibleTriangle(const CylinderTriangle& t);

// The sensitivity at reach L (m) and boom angle U (degrees):
//   gamma = arccos((A^2 + B^2 - C^2) / (2 A B))
//   D     = sqrt(A^2 + B^2 - 2 A B cos(gamma + (U - Alpha) pi / 180))
//   phi   = arccos((A^2 + D^2 - B^2) / (2 A D))
//   S     = A sin(phi) / cos(U pi / 180) / (L + vyletNorm sin(U pi / 180))
// Throws SensitivityFault instead of returning a meaningless number.
Extended SensitivityAt(const CylinderTriangle& t, Extended vyletNorm, Extended L, Extended U);

// What the matrix is computed from: the hidden edits of the geometry dialog.
struct SensitivityInputs {
  CylinderTriangle triangle;
  Extended vyletNorm = 0;             // reach term at minimum boom length, m
  std::array<Extended, 3> reaches{};  // Dl_min, Dl_mid, Dl_max, m
  std::array<Extended, 3> angles{};   // Ug_min, Ug_mid, Ug_max, degrees
};

// How a matrix cell takes a number, as its edit does: clamped to max, then
// to min, and a magnitude below 1e-10 becomes 0.
struct SensitivityCellRule {
  Extended min = -10;
  Extended max = 10;
  Extended Apply(Extended v) const;
};

// The nine cells, angle points outer and reach points inner: cell i belongs
// to reach point i % 3 and angle point i / 3, so the order is S_min_min,
// S_mid_min, S_max_min, S_min_mid, ..., S_max_max (S_<reach>_<angle>).
constexpr std::size_t SensitivityCellCount = 9;
using SensitivityMatrix = std::array<Extended, SensitivityCellCount>;
constexpr std::size_t SensitivityReachPoint(std::size_t cell) { return cell % 3; }
constexpr std::size_t SensitivityAnglePoint(std::size_t cell) { return cell / 3; }
// S_min_max, the cell the matrix is normalised to.
constexpr std::size_t NormalisingCell = 6;

// Every cell := rule(SensitivityAt(reach, angle)); then every cell :=
// rule(cell * k) with k = 1 / the normalising cell, so that cell becomes 1.
// nullopt for an impossible triangle. Throws SensitivityFault on an
// arithmetic fault; nothing is half computed, the caller keeps its matrix.
std::optional<SensitivityMatrix> RecomputeSensitivity(const SensitivityInputs& in,
                                                      const SensitivityCellRule& rule = {});
