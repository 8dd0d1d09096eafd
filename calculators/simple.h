#pragma once
// Values held in single precision, as the calculators keep them: a double beyond the range of
// a float becomes an infinity of its sign (never an undefined conversion), which the range
// checks then refuse.
#include <cmath>
#include <limits>

namespace orifex {

inline bool tient_en_simple(double v) {
  return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max();
}

inline float en_simple(double v) {
  if (std::isnan(v)) return std::numeric_limits<float>::quiet_NaN();
  if (!tient_en_simple(v))
    return v > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  return static_cast<float>(v);
}

}  // namespace orifex
