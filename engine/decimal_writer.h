// Doubles to decimal text: the JSON files' form and printf's %g.
#pragma once

#include <string>

namespace qv {

// The JSON text of a finite double: the shortest digits that read back as `value` (Dragonbox),
// in fixed notation from 1e-4 to below 1e15 with a ".0" on whole numbers, else with an exponent
// of two digits at least: "0.1", "100.0", "-0.0", "1e-05", "1e+15".
void AppendJsonDouble(std::string& out, double value);

// printf's "%.*g" of `value` with `precision` significant digits (at least one): "0.1",
// "1e+06", "-0", "inf".
std::string GeneralDecimal(double value, int precision);

}  // namespace qv
