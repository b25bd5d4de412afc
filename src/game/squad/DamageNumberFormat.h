#pragma once

#include <string>

namespace Lumora {

// A damage number to one decimal: times 10, to the nearest integer with halves to the even one,
// divided by 10, in its shortest form (12.5 -> "12.5", 3.0 -> "3", 2.25 -> "2.2", 2.75 -> "2.8").
std::string FormatOneDecimal(float value);

}  // namespace Lumora
