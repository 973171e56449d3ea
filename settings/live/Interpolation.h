#pragma once
// The interpolation routines of the live computation, the calibration
// dialogs and the load chart. The three-point curves are pure functions of
// their arguments; the table routines read the settings image (the
// program's own, or a view of another one).
#include <cstdint>

#include "Extended.h"
#include "SettingsView.h"

// The curve y = (a + b x) / (1 + c x) through (X1, Y1), (X2, Y2), (X3, Y3),
// evaluated at x. 0 when the points do not determine it (equal X1 and X2,
// three equal Y values, ...) or when x lies on its pole.
Extended Interpolate3(Extended X1, Extended Y1, Extended X2, Extended Y2, Extended X3, Extended Y3, Extended x);

// The parabola through the three points at x; 0 when two X values coincide.
Extended Quadratic3(Extended X1, Extended Y1, Extended X2, Extended Y2, Extended X3, Extended Y3, Extended x);

// The straight line through the two points at x; X values closer than 1e-7
// are taken 1e-7 apart.
Extended Linear2(Extended X1, Extended Y1, Extended X2, Extended Y2, Extended x);

// A 3 x 3 table at `base` (rows of the three boom-length points 18 bytes
// apart, each with its values at the three angle points at +0, +3, +6),
// evaluated at (angle, length): quadratic in both directions. A boom of
// fixed length uses row 0 only.
Extended GridQuadratic(const SettingsView& settings, int32_t base, Extended angle, Extended length);
Extended GridQuadratic(int32_t base, Extended angle, Extended length);

// The same table, fractional-linear (Interpolate3) in both directions.
Extended GridHyperbolic(const SettingsView& settings, int32_t base, Extended angle, Extended length);
Extended GridHyperbolic(int32_t base, Extended angle, Extended length);

// The last capacity-table row the mode selection may reach: ModeCount (the
// row after the filled ones), but never behind the table's last record, so
// a damaged or hand-made ModeCount cannot make the program read other
// settings or past the end of the image as a capacity row.
int32_t LastModeRow(const SettingsView& settings);

// Rated capacity of capacity-table row `mode` (clamped to 0..LastModeRow)
// at `reach`: the first point's capacity below its reach, else the
// fractional-linear curve through the row's three points.
Extended CapacityAtReach(const SettingsView& settings, int32_t mode, Extended reach);
Extended CapacityAtReach(int32_t mode, Extended reach);
