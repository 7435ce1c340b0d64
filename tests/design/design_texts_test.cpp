#include "presentation/design_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace orvanta {
namespace {

DesignInput Table88(double load) {
  DesignInput input;
  input.C = 3.90;
  input.D = 5;
  input.l = 10;
  input.load = load;
  return input;
}

TEST(DesignTexts, FormulaWithTheNumbers) {
  const DesignInput input = Table88(140);
  const DesignResult r = ComputeDesign(input);
  EXPECT_EQ(NominalStrengthLine(input, r),
            "Rn = C\u00b7C1\u00b7D\u00b7l = 3.9000 \u00d7 1.00 \u00d7 5 \u00d7 10 = 195.00 kips");
  EXPECT_EQ(AvailableStrengthLine(input, r), "\u03c6Rn = 0.75 \u00d7 195.00 = 146.25 kips");
  EXPECT_EQ(RatioLine(input, r), "Pu / \u03c6Rn = 140.00 / 146.25 = 0.957");
  EXPECT_EQ(VerdictText(input, r),
            "Adequate: the design strength reaches the required strength Pu (95.7 % used).");
  EXPECT_EQ(MinimumSizeLine(input, r),
            "D_min = 5/16 in (the load needs D = 4.786 sixteenths of an inch at l = 10 in)");
  EXPECT_EQ(NominalStrengthLine(input, r, ","),
            "Rn = C\u00b7C1\u00b7D\u00b7l = 3,9000 \u00d7 1,00 \u00d7 5 \u00d7 10 = 195,00 kips");
}

TEST(DesignTexts, AsdAndSi) {
  DesignInput input = Table88(500);
  input.basis = DesignBasis::Asd;
  input.units = UnitSystem::Si;
  input.electrode = Electrode::E60;
  input.D = 8;
  input.l = 254;
  const DesignResult r = ComputeDesign(input);
  // 3.90 × 0.857 × 8 × 254 = 6791.5536; × 0.1103161 = 749.22 kN; / 2.00 = 374.61 kN
  EXPECT_EQ(NominalStrengthLine(input, r),
            "Rn = q\u00b7C\u00b7C1\u00b7D\u00b7l = 0.1103161 \u00d7 3.9000 \u00d7 0.857 \u00d7 8 "
            "\u00d7 254 = 749.22 kN");
  EXPECT_EQ(AvailableStrengthLine(input, r), "Rn/\u03a9 = 749.22 / 2.00 = 374.61 kN");
  EXPECT_EQ(RatioLine(input, r), "Pa / (Rn/\u03a9) = 500.00 / 374.61 = 1.335");
  EXPECT_EQ(VerdictText(input, r),
            "NOT adequate: the required strength Pa exceeds the allowable strength by 33.5 %.");
  EXPECT_EQ(r.D_min, 11.0);  // 8 × 1.3347 = 10.68 mm
  EXPECT_NE(MinimumSizeLine(input, r).find("D_min = 11 mm"), std::string::npos);
}

TEST(DesignTexts, Fillet) {
  DesignInput input = Table88(100);
  input.D = 2;
  input.thickness = 0.375;
  const DesignResult r = ComputeDesign(input);
  EXPECT_EQ(FilletMinimumLine(input, r),
            "Minimum fillet size (AISC 360 Table J2.4, thinner part 0.375 in): 3/16 in");
  EXPECT_EQ(FilletWarning(input, r),
            "Warning: D = 2/16 in is smaller than the minimum fillet size 3/16 in of AISC 360 "
            "Table J2.4 for a thinner part of 0.375 in.");
  input.D = 3;
  EXPECT_EQ(FilletWarning(input, ComputeDesign(input)), "");
  input.thickness.reset();
  EXPECT_EQ(FilletMinimumLine(input, ComputeDesign(input)), "");
}

TEST(DesignTexts, MinimumLengthForEveryStatus) {
  LengthSearchInput input;
  input.pattern.L = 10;
  LengthSearchResult r;
  r.status = LengthSearchStatus::Found;
  r.L_min = 9.3328;
  r.C = 4.0002;
  EXPECT_EQ(MinimumLengthLine(input, r),
            "L_min = 9.3328 in (search over L with C = 4.0002 at L_min)");
  r.referenceFallbacks = 3;
  EXPECT_EQ(MinimumLengthLine(input, r),
            "L_min = 9.3328 in (search over L with C = 4.0002 at L_min; the reference search took "
            "over from the fast one at 3 lengths)");
  r.status = LengthSearchStatus::NotFound;
  EXPECT_EQ(MinimumLengthLine(input, r),
            "L_min: no length up to 100 \u00d7 L = 1000.0 in suffices");
  r.status = LengthSearchStatus::BelowScan;
  r.L_min = 0.1;
  EXPECT_EQ(MinimumLengthLine(input, r),
            "L_min: 0.1 in or less; the shortest length searched, L/100, already reaches the load");
  r.status = LengthSearchStatus::Stopped;
  EXPECT_EQ(MinimumLengthLine(input, r), "L_min: the search was cancelled");
  r.status = LengthSearchStatus::Failed;
  r.failedAt = 125.8925;
  r.failure.kind = FailureKind::TrialLimit;
  r.failure.limit = 20000;
  EXPECT_EQ(MinimumLengthLine(input, r),
            "L_min: not found; the search for C at L = 125.8925 in did not converge: The search "
            "did not converge within 20000 trials.");
}

TEST(DesignTexts, BadInputNamesTheValueAndTheRange) {
  EXPECT_EQ(DesignInputProblemText(DesignInputProblem::WeldSize, UnitSystem::Us, "-1"),
            "The weld size D must be a number greater than 0 (sixteenths of an inch): \"-1\"");
  EXPECT_EQ(DesignInputProblemText(DesignInputProblem::Load, UnitSystem::Si, "0"),
            "The required strength must be a number greater than 0 (kN): \"0\"");
  EXPECT_EQ(DesignInputProblemText(DesignInputProblem::Thickness, UnitSystem::Si, "x"),
            "The thickness of the thinner part must be a number greater than 0 (mm): \"x\"");
  EXPECT_EQ(UnknownElectrodeText("E75"),
            "Unknown electrode \"E75\": use E60, E70, E80, E90, E100 or E110");
}

}  // namespace
}  // namespace orvanta
