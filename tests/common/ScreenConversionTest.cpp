/*
 * Checks the conversions between screen pixels and millimetres, using mm = px × 25.4 / ppi and the
 * reverse. Ties round to the even number, negative inputs clamp to 0, and a resolution of zero or
 * less throws std::invalid_argument.
 */
#include "common/ReusedCodes.h"

#include <gtest/gtest.h>

namespace {

// One case: the input, the resolution it is measured at, and the rounded result.
struct Conversion
{
    int value;
    int pixelsPerInch;
    int result;
};

// For example, 240 × 25.4 / 96 = 63.5 goes to the even 64, while 720 × 25.4 / 96 = 190.5 goes to
// the even 190.
TEST(PixelsToMM, RoundsToTheNearestMillimetreHalvesToEven)
{
    const Conversion cases[] = {
        {78, 96, 21},   // 20.6375 mm
        {288, 96, 76},  // 76.2 mm
        {96, 96, 25},   // 25.4 mm
        {240, 96, 64},  // exactly 63.5 mm: to the even 64
        {720, 96, 190}, // exactly 190.5 mm: to the even 190
        {1, 96, 0},     // 0.26 mm
        {2, 96, 1},     // 0.53 mm
        {0, 96, 0},
        {-18, 96, 0},   // left of the design origin
        {300, 300, 25},
        {120, 120, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(PixelsToMM(c.value, c.pixelsPerInch), c.result);
    }
}

// For example, 210 × 96 / 25.4 = 793.7 gives 794, and −5 mm gives 0 rather than a negative pixel
// count.
TEST(MMToPixels, RoundsToTheNearestPixel)
{
    const Conversion cases[] = {
        {210, 96, 794},  // 793.7
        {270, 96, 1020}, // 1020.47
        {25, 96, 94},    // 94.49
        {254, 96, 960},
        {1, 96, 4},      // 3.78
        {0, 96, 0},
        {-5, 96, 0},
        {210, 300, 2480},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(MMToPixels(c.value, c.pixelsPerInch), c.result);
    }
}

// A zero or negative resolution would make the division meaningless, so both directions refuse it.
TEST(ScreenConversion, RejectsANonPositiveResolution)
{
    EXPECT_THROW(PixelsToMM(10, 0), std::invalid_argument);
    EXPECT_THROW(MMToPixels(10, -96), std::invalid_argument);
}

} // namespace
