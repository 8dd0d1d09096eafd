#pragma once
// A currency amount: fixed point with four decimals, as the quotation store keeps prices and
// areas of that type.
#include <cmath>
#include <cstdint>

namespace orifex {

class Monnaie {
 public:
  Monnaie() = default;
  Monnaie(double v) { *this = v; }  // NOLINT: assigned from computed doubles everywhere
  Monnaie& operator=(double v) {
    dix_milliemes_ = std::isfinite(v) ? std::llround(v * 10000.0) : 0;
    return *this;
  }
  operator double() const { return static_cast<double>(dix_milliemes_) / 10000.0; }
  std::int64_t dix_milliemes() const { return dix_milliemes_; }
  bool operator==(const Monnaie&) const = default;

 private:
  std::int64_t dix_milliemes_ = 0;
};

}  // namespace orifex
