/*
 * Computes Pearson's statistic from bin counts and turns it into an upper-tail probability. pValue
 * evaluates the regularized incomplete gamma function by a power series when x is below a + 1 and
 * by a continued fraction otherwise, so each method is used where it converges quickly.
 */
#include "ChiSquare.h"

#include <cmath>
#include <numeric>

namespace ChiSquare {

double statistic(const std::vector<std::uint64_t>& counts) {
    const double total = static_cast<double>(std::accumulate(counts.begin(), counts.end(), 0ull));
    // Every bin expects the same share. For example, 600 draws over 6 bins expect 100 each, so
    // counts {110, 90, 100, 100, 100, 100} give 100/100 + 100/100 = 2.0.
    const double expected = total / static_cast<double>(counts.size());
    double sum = 0;
    for (std::uint64_t c : counts) {
        const double d = static_cast<double>(c) - expected;
        sum += d * d / expected;
    }
    return sum;
}

namespace {

// P(a, x) by its series, good for x < a + 1.
double lowerBySeries(double a, double x) {
    double term = 1.0 / a;
    double sum = term;
    for (int n = 1; n < 10000; ++n) {
        term *= x / (a + n);
        sum += term;
        if (std::fabs(term) < std::fabs(sum) * 1e-15) {
            break;
        }
    }
    // The loop sums the bare series. Multiplying by x^a e^−x / Γ(a), computed in logarithms so
    // large a or x cannot overflow, turns it into P(a, x).
    return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

// Q(a, x) by Lentz's continued fraction, good for x ≥ a + 1.
double upperByFraction(double a, double x) {
    const double tiny = 1e-300;
    double b = x + 1.0 - a;
    double c = 1.0 / tiny;
    double d = 1.0 / b;
    double h = d;
    for (int i = 1; i < 10000; ++i) {
        const double an = -i * (i - a);
        b += 2.0;
        d = an * d + b;
        // Clamping a near-zero denominator keeps the next reciprocal from becoming infinite.
        d = std::fabs(d) < tiny ? tiny : d;
        c = b + an / c;
        c = std::fabs(c) < tiny ? tiny : c;
        d = 1.0 / d;
        const double step = d * c;
        h *= step;
        if (std::fabs(step - 1.0) < 1e-15) {
            break;
        }
    }
    return std::exp(-x + a * std::log(x) - std::lgamma(a)) * h;
}

} // namespace

double pValue(double statistic, int degrees) {
    const double a = degrees / 2.0;
    const double x = statistic / 2.0;
    // A statistic of zero means the counts match expectation exactly, and every outcome is at
    // least that large, so the probability is 1.
    if (x <= 0) {
        return 1.0;
    }
    // For example, a statistic of 2.0 with 5 degrees gives a = 2.5 and x = 1.0, which is below
    // 3.5. The series then yields P, and the result is 1 − P.
    return x < a + 1.0 ? 1.0 - lowerBySeries(a, x) : upperByFraction(a, x);
}

} // namespace ChiSquare
