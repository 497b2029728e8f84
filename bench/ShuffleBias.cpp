// Measures how unequal the chances of the classic and the fair draw are, for
// the figure in docs/fairness.md:
//   build/bin/shuffle_bias docs/fairness-bias.svg > docs/fairness-bias.md
//
// For each pool size, many shuffles count which list line lands first in the
// draw order. The classic draw's rand() % n (30-bit draw above 32,768) favours
// the first R mod n lines, R being 32,768 (or 2^30): the table gives how much
// more often a favoured line came first than any other line, by theory and as
// measured, for both draws, and the chi-square p-value of the counts grouped
// in blocks of lines (small p: the draw is not fair).

#include "ChiSquare.h"
#include "base/FairShuffleSource.h"
#include "base/RandomGenerator.h"
#include "draw/ParticipantPool.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Row {
    std::uint32_t pool;
    int shuffles;
    std::uint32_t favoured; // lines 0 … favoured − 1 favoured by the classic modulo
    double theory;          // classic: chance of a favoured line ÷ chance of another
    double classicRatio, fairRatio;
    double classicError, fairError;
    double classicP, fairP;
};

struct Measure {
    double ratio;
    double error; // one standard error of the ratio
    double p;
};

Measure measure(ShuffleSource& source, std::uint32_t n, int shuffles, std::uint32_t favoured) {
    ParticipantPool pool;
    pool.assign(std::vector<std::string>(n, "x\n"));
    const std::uint32_t blocks = n < 20 ? n : 20;
    std::vector<std::uint64_t> counts(blocks, 0);
    double favouredHits = 0;
    for (int s = 0; s < shuffles; ++s) {
        pool.shuffle(source);
        const std::uint32_t line = pool.order()[0];
        ++counts[static_cast<std::uint64_t>(line) * blocks / n];
        favouredHits += line < favoured ? 1 : 0;
    }
    const double otherHits = shuffles - favouredHits;
    const double ratio = (favouredHits / favoured) / (otherHits / (n - favoured));
    const double error = ratio * std::sqrt(1.0 / favouredHits + 1.0 / otherHits);
    return {ratio, error,
            ChiSquare::pValue(ChiSquare::statistic(counts), static_cast<int>(blocks) - 1)};
}

std::string svg(const std::vector<Row>& rows) {
    const int width = 640, height = 360, left = 60, bottom = 300, top = 40;
    const double lo = 0.9, hi = 2.1;
    auto y = [&](double v) { return bottom - (v - lo) / (hi - lo) * (bottom - top); };
    std::ostringstream o;
    o << "<svg xmlns='http://www.w3.org/2000/svg' width='" << width << "' height='" << height
      << "' font-family='sans-serif' font-size='13'>\n"
      << "<rect width='100%' height='100%' fill='white'/>\n"
      << "<text x='" << left
      << "' y='22' font-size='15'>How much more often a favoured line "
         "comes first (1.0 = fair)</text>\n";
    for (double t = 1.0; t <= 2.01; t += 0.25) {
        o << "<line x1='" << left << "' x2='" << width - 20 << "' y1='" << y(t) << "' y2='" << y(t)
          << "' stroke='" << (t == 1.0 ? "black" : "#ddd") << "'/>\n"
          << "<text x='" << left - 8 << "' y='" << y(t) + 4 << "' text-anchor='end'>" << t
          << "</text>\n";
    }
    const double slot = (width - 20 - left) / static_cast<double>(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double x = left + i * slot + slot * 0.2;
        const double bar = slot * 0.28;
        const struct {
            double v;
            const char* colour;
        } bars[] = {{rows[i].classicRatio, "#c0392b"}, {rows[i].fairRatio, "#2471a3"}};
        for (int b = 0; b < 2; ++b) {
            const double v = std::max(bars[b].v, lo);
            const double bx = x + b * bar;
            o << "<rect x='" << bx << "' y='" << y(v) << "' width='" << bar - 2 << "' height='"
              << bottom - y(v) << "' fill='" << bars[b].colour << "'/>\n";
            char label[16];
            std::snprintf(label, sizeof label, "%.3f", bars[b].v);
            o << "<text x='" << bx + bar / 2 - 1 << "' y='" << y(v) - 4
              << "' text-anchor='middle' font-size='10'>" << label << "</text>\n";
        }
        o << "<text x='" << x + bar << "' y='" << bottom + 18 << "' text-anchor='middle'>"
          << rows[i].pool << " names</text>\n";
    }
    o << "<rect x='" << left << "' y='" << height - 30 << "' width='12' height='12' "
      << "fill='#c0392b'/><text x='" << left + 18 << "' y='" << height - 19
      << "'>classic (DRAWMODE=CLASSIC)</text>\n"
      << "<rect x='" << left + 260 << "' y='" << height - 30 << "' width='12' height='12' "
      << "fill='#2471a3'/><text x='" << left + 278 << "' y='" << height - 19
      << "'>fair (default)</text>\n</svg>\n";
    return o.str();
}

} // namespace

int main(int argc, char** argv) {
    const struct {
        std::uint32_t pool;
        int shuffles;
    } plan[] = {{10, 4'000'000}, {1'000, 1'000'000}, {20'000, 50'000}, {100'000, 20'000}};
    std::vector<Row> rows;
    for (const auto& p : plan) {
        const std::uint64_t range = p.pool <= 32768 ? 32768ull : (1ull << 30);
        Row r{};
        r.pool = p.pool;
        r.shuffles = p.shuffles;
        r.favoured = static_cast<std::uint32_t>(range % p.pool);
        r.theory = static_cast<double>(range / p.pool + 1) / static_cast<double>(range / p.pool);
        RandomGenerator classic;
        for (int i = 0; i < 300; ++i) {
            classic.rand(); // as at start-up
        }
        FairShuffleSource fair;
        const Measure c = measure(classic, p.pool, p.shuffles, r.favoured);
        const Measure f = measure(fair, p.pool, p.shuffles, r.favoured);
        r.classicRatio = c.ratio;
        r.classicError = c.error;
        r.fairError = f.error;
        r.classicP = c.p;
        r.fairRatio = f.ratio;
        r.fairP = f.p;
        rows.push_back(r);
        std::fprintf(stderr, "%u names done\n", p.pool);
    }
    std::printf(
        "| names | shuffles | favoured lines (classic) | classic: favoured ÷ other, "
        "theory | classic, measured ± 1 s.e. | classic chi-square p | fair, measured ± 1 s.e. | "
        "fair chi-square p |\n|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const Row& r : rows) {
        std::printf("| %u | %d | %u | %.5f | %.4f ± %.4f | %.2g | %.4f ± %.4f | %.2g |\n", r.pool,
                    r.shuffles, r.favoured, r.theory, r.classicRatio, r.classicError, r.classicP,
                    r.fairRatio, r.fairError, r.fairP);
    }
    if (argc > 1) {
        std::ofstream(argv[1]) << svg(rows);
    }
    return 0;
}
