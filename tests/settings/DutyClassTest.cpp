#include "DutyClass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

namespace {

using Histogram = std::array<uint32_t, HistogramClassCount>;

// Class k counts loads up to (k + 1) x 10 %.
Histogram With(std::initializer_list<std::pair<int, uint32_t>> counts) {
  Histogram h{};
  for (const auto& [k, n] : counts) h[static_cast<std::size_t>(k)] = n;
  return h;
}

void ExpectClose(Extended expected, Extended actual, const std::string& what) {
  EXPECT_NEAR(static_cast<double>(expected), static_cast<double>(actual),
              1e-9 * std::fabs(static_cast<double>(expected)) + 1e-12)
      << what;
}

// The group of the crane as a whole as the standard's table gives it, rows
// Q1..Q4, columns U0..U9.
const char* const StandardGroups[] = {
    "A1 A1 A1 A2 A3 A4 A5 A6 A7 A8",
    "A1 A1 A2 A3 A4 A5 A6 A7 A8 A8",
    "A1 A2 A3 A4 A5 A6 A7 A8 A8 A8",
    "A2 A3 A4 A5 A6 A7 A8 A8 A8 A8",
};

std::string StandardGroup(int q, int u) {
  std::istringstream row(StandardGroups[q - 1]);
  std::string group;
  for (int i = 0; i <= u; ++i) row >> group;
  return group;
}

// K_p, N, Q, U and A worked out by hand: K_p = sum (C_k / C_T) ((k + 1) / 10)^3.
TEST(DutyClassTest, ClassifiesHistograms) {
  struct Case {
    const char* what;
    Histogram histogram;
    uint32_t total;
    Extended kp, n;
    const char *q, *u, *a;
    bool aboveOne;
    uint64_t overloadCycles;
  };
  const Case cases[] = {
      // 1000 x 1.0^3 / 1000
      {"all at 100 %", With({{9, 1000}}), 1000, 1.0L, 1000, "Q4", "U0", "A2", false, 0},
      // 0.5^3 = 0.125 exactly: still Q1
      {"all at 50 %", With({{4, 1000}}), 1000, 0.125L, 125, "Q1", "U0", "A1", false, 0},
      // (500 x 0.001 + 300 x 0.027 + 200 x 0.125) / 1000 = 33.6 / 1000
      {"light, total above the histogram's", With({{0, 500}, {2, 300}, {4, 200}}), 130'000, 0.0336L, 33.6L, "Q1", "U4",
       "A3", false, 0},
      // (100 x 0.216 + 600 x 0.512 + 300 x 1.0) / 1000 = 628.8 / 1000
      {"heavy", With({{5, 100}, {7, 600}, {9, 300}}), 300'000, 0.6288L, 628.8L, "Q4", "U5", "A7", false, 0},
      {"all at 70 %", With({{6, 10}}), 600'000, 0.343L, 3.43L, "Q3", "U6", "A7", false, 0},
      {"all at 60 %", With({{5, 10}}), 40'000, 0.216L, 2.16L, "Q2", "U2", "A2", false, 0},
      // (0.064 + 2 x 0.343) / 3 = 0.25 exactly
      {"K_p 0.25", With({{3, 1}, {6, 2}}), 3, 0.25L, 0.75L, "Q2", "U0", "A1", false, 0},
      // (1000 x 0.064 + 2000 x 0.343 + 0.001) / 3001
      {"K_p just below 0.25", With({{0, 1}, {3, 1000}, {6, 2000}}), 3001, 750.001L / 3001, 750.001L, "Q2", "U0", "A1",
       false, 0},
      {"K_p just above 0.25", With({{3, 1000}, {6, 2000}, {7, 1}}), 3001, 750.512L / 3001, 750.512L, "Q3", "U0", "A1",
       false, 0},
      // (2 x 0.008 + 0.027 + 0.729 + 1.728) / 5 = 0.5 exactly
      {"K_p 0.5", With({{1, 2}, {2, 1}, {8, 1}, {11, 1}}), 5, 0.5L, 2.5L, "Q3", "U0", "A1", false, 1},
      {"K_p just above 0.125", With({{4, 1000}, {5, 1}}), 1001, 125.216L / 1001, 125.216L, "Q2", "U0", "A1", false, 0},
      // (100 x 1.0 + 100 x 2.197) / 200
      {"overloads above 1", With({{9, 100}, {12, 100}}), 200, 1.5985L, 319.7L, "Q4", "U0", "A2", true, 100},
      {"just above 1", With({{9, 1000}, {10, 1}}), 1001, 1001.331L / 1001, 1001.331L, "Q4", "U0", "A2", true, 1},
      // the recorder's total below the histogram's own
      {"total below the histogram's", With({{9, 20'000}}), 15'000, 1.0L, 20'000, "Q4", "U0", "A2", false, 0},
  };
  for (const Case& c : cases) {
    const DutyClassification duty = ClassifyDuty(c.histogram, c.total, {}, std::nullopt);
    ASSERT_FALSE(duty.noCycles) << c.what;
    ExpectClose(c.kp, duty.spectrumFactor, std::string(c.what) + ": K_p");
    ExpectClose(c.n, duty.equivalentCycles, std::string(c.what) + ": N");
    EXPECT_EQ(c.q, SpectrumClassName(duty.spectrumClass)) << c.what;
    EXPECT_EQ(c.u, UtilizationClassName(duty.utilizationClass)) << c.what;
    EXPECT_EQ(c.a, CraneGroupName(duty.group)) << c.what;
    EXPECT_EQ(c.aboveOne, duty.spectrumAboveOne) << c.what;
    EXPECT_EQ(c.overloadCycles, duty.overloadCycles) << c.what;
    EXPECT_EQ(c.total, duty.totalCycles) << c.what;
  }
}

TEST(DutyClassTest, NoCyclesClassifiesNothing) {
  for (uint32_t total : {0u, 500u}) {
    const DutyClassification duty = ClassifyDuty(Histogram{}, total, {}, DesignClasses{4, 3});
    EXPECT_TRUE(duty.noCycles);
    EXPECT_EQ(0u, duty.histogramCycles);
    EXPECT_EQ(0, duty.spectrumClass);
    EXPECT_EQ(0, duty.group);
    EXPECT_FALSE(duty.design);
  }
}

// Each class of utilization's upper bound and one cycle beyond it, under
// each load spectrum class, against the standard's limits and group table.
TEST(DutyClassTest, UtilizationBoundariesAndGroupTable) {
  const uint32_t limits[] = {16'000, 32'000, 63'000, 125'000, 250'000, 500'000, 1'000'000, 2'000'000, 4'000'000};
  const Histogram spectra[] = {With({{0, 1}}), With({{5, 1}}), With({{6, 1}}), With({{9, 1}})};  // Q1..Q4
  for (int q = 1; q <= 4; ++q) {
    for (int u = 0; u < 9; ++u) {
      for (const auto& [total, expectedU] : {std::pair{limits[u], u}, std::pair{limits[u] + 1, u + 1}}) {
        const DutyClassification duty = ClassifyDuty(spectra[q - 1], total, {}, std::nullopt);
        const std::string what = "Q" + std::to_string(q) + ", " + std::to_string(total) + " cycles";
        EXPECT_EQ("U" + std::to_string(expectedU), UtilizationClassName(duty.utilizationClass)) << what;
        EXPECT_EQ(StandardGroup(q, expectedU), CraneGroupName(duty.group)) << what;
      }
    }
  }
  EXPECT_EQ("U9", UtilizationClassName(UtilizationClassOf(4'294'967'295u)));
  EXPECT_FALSE(UtilizationClassLimit(9));
}

TEST(DutyClassTest, ComparesWithTheDesignClasses) {
  struct Case {
    const char* what;
    Histogram histogram;
    uint32_t total;
    DesignClasses design;
    const char* designGroup;
    std::optional<Extended> nd, share, left;
    bool above;
  };
  const Case cases[] = {
      // N 33.6, K_p 0.0336, A3; N_d = 250,000 x 0.5; left = (125,000 - 33.6) / 0.0336
      {"light under U4Q3",
       With({{0, 500}, {2, 300}, {4, 200}}),
       130'000,
       {4, 3},
       "A5",
       125'000.0L,
       0.02688L,
       124'966.4L / 0.0336L,
       false},
      // N 628.8, K_p 0.6288, A7; N_d = 500,000 x 0.25
      {"heavy under U5Q2",
       With({{5, 100}, {7, 600}, {9, 300}}),
       300'000,
       {5, 2},
       "A5",
       125'000.0L,
       0.50304L,
       124'371.2L / 0.6288L,
       true},
      // N 3000 against N_d = 16,000 x 0.125 = 2000: used up
      {"used up under U0Q1", With({{9, 3000}}), 3000, {0, 1}, "A1", 2000.0L, 150.0L, 0.0L, true},
      // U9 has no upper bound: no N_d, no share
      {"under U9Q4", With({{9, 10}}), 10, {9, 4}, "A8", std::nullopt, std::nullopt, std::nullopt, false},
  };
  for (const Case& c : cases) {
    const DutyClassification duty = ClassifyDuty(c.histogram, c.total, {}, c.design);
    ASSERT_TRUE(duty.design) << c.what;
    const DesignComparison& d = *duty.design;
    EXPECT_EQ(c.designGroup, CraneGroupName(d.group)) << c.what;
    EXPECT_EQ(c.above, d.recordedAbove) << c.what;
    ASSERT_EQ(c.nd.has_value(), d.designCycles.has_value()) << c.what;
    ASSERT_EQ(c.share.has_value(), d.sharePercent.has_value()) << c.what;
    ASSERT_EQ(c.left.has_value(), d.cyclesLeft.has_value()) << c.what;
    if (c.nd) ExpectClose(*c.nd, *d.designCycles, std::string(c.what) + ": N_d");
    if (c.share) ExpectClose(*c.share, *d.sharePercent, std::string(c.what) + ": share");
    if (c.left) ExpectClose(*c.left, *d.cyclesLeft, std::string(c.what) + ": cycles left");
  }
}

TEST(DutyClassTest, FindsTheLoggedOverloads) {
  auto record = [](int32_t index, Extended load) {
    StorageLogRecord r;
    r.index = index;
    r.load = load;
    r.reach = index + 0.5L;
    r.weight = index * 2;
    r.date.state = StorageStamp::State::Valid;
    r.date.dateTime = 46000 + index;
    return r;
  };
  const std::vector<StorageLogRecord> log = {record(7, 99.9L), record(8, 100),     record(9, 125.5L),
                                             record(10, 110),  record(11, 125.5L), record(12, 40)};
  const DutyClassification duty = ClassifyDuty(With({{3, 5}}), 5, log, std::nullopt);
  EXPECT_EQ(4, duty.overloadRecords);
  ASSERT_TRUE(duty.highestOverload);
  EXPECT_EQ(9, duty.highestOverload->index);  // the first of the two highest
  EXPECT_EQ(125.5L, duty.highestOverload->load);
  EXPECT_EQ(9.5L, duty.highestOverload->reach);
  EXPECT_EQ(18, duty.highestOverload->weight);
  EXPECT_EQ(46009, duty.highestOverload->date.dateTime);

  const DutyClassification none = ClassifyDuty(With({{3, 5}}), 5, {log.data(), 1}, std::nullopt);
  EXPECT_EQ(0, none.overloadRecords);
  EXPECT_FALSE(none.highestOverload);
}

TEST(DutyClassTest, ReadsAndWritesDesignClasses) {
  struct Case {
    const char* text;
    std::optional<DesignClasses> classes;
  };
  const Case cases[] = {
      {"U4Q3", DesignClasses{4, 3}},    {"u0q1", DesignClasses{0, 1}},
      {" U9 Q4 ", DesignClasses{9, 4}}, {"U4Q5", std::nullopt},
      {"U4Q0", std::nullopt},           {"Q3U4", std::nullopt},
      {"U10Q3", std::nullopt},          {"U4", std::nullopt},
      {"U4Q3x", std::nullopt},          {"", std::nullopt},
      {"U4-Q3", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.classes, ParseDesignClasses(c.text)) << '"' << c.text << '"';
    if (c.classes) {
      EXPECT_EQ(c.classes, ParseDesignClasses(DesignClassesText(*c.classes))) << c.text;
    }
  }
  EXPECT_EQ("U4Q3", DesignClassesText({4, 3}));
}

}  // namespace
