#pragma once

#include <cstdint>
#include <vector>

// Pearson's chi-square test of counts against equal expectations, for the
// uniformity tests of the draw and the bias figure of the docs.
namespace ChiSquare {

// Σ (observed − expected)² / expected, every cell expecting total / cells.
double statistic(const std::vector<std::uint64_t>& counts);

// The probability that a statistic at least this large comes from a fair
// source: the upper tail of the chi-square distribution with `degrees` degrees
// of freedom, Q(degrees / 2, x / 2) of the regularized incomplete gamma
// function.
double pValue(double statistic, int degrees);

} // namespace ChiSquare
