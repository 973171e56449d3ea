#pragma once
// The program computes in the 80-bit extended type of x86 wherever the
// platform has it; every computation names this type, never long double.
using Extended = long double;
