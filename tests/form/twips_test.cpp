/*
 * Checks how the form's design, measured in twips, turns into pixels at several screen densities.
 * A table of rectangles covers the scaling and rounding, and two further tests apply the same
 * conversion to the real design's buttons and client area.
 */
#include "form/form1.h"

#include <gtest/gtest.h>

#include <string>


namespace form {
namespace {

struct PixelCase {
    // Used unchanged as the test's name, so it may hold only letters, digits and underscores and
    // must be unique.
    const char* Why;
    TwipsRect Twips;
    int Dpi;
    PixelRect Expected;
};

class TwipsToPixels : public ::testing::TestWithParam<PixelCase> {};

TEST_P(TwipsToPixels, ScalesTheEdges)
{
    const PixelCase& c = GetParam();
    const PixelRect pixels = ToPixels(c.Twips, c.Dpi);
    EXPECT_EQ(pixels.Left, c.Expected.Left);
    EXPECT_EQ(pixels.Top, c.Expected.Top);
    EXPECT_EQ(pixels.Width, c.Expected.Width);
    EXPECT_EQ(pixels.Height, c.Expected.Height);
}

// A twip is 1/1440 inch, so 1200 twips at 96 dpi are 80 pixels. In the third case the edges fall
// at 768 and 925.5, which rounds to 926, so the width is 158.
INSTANTIATE_TEST_SUITE_P(, TwipsToPixels, ::testing::Values(
    PixelCase{"fifteen_twips_a_pixel_at_96_dpi", {1200, 4560, 1095, 735}, 96, {80, 304, 73, 49}},
    PixelCase{"half_pixels_round_away_from_zero", {1200, 4560, 1095, 735}, 144,
              {120, 456, 110, 74}},
    PixelCase{"a_width_is_the_distance_between_scaled_edges", {7680, 4680, 1575, 615}, 144,
              {768, 468, 158, 62}},
    PixelCase{"twice_the_density_doubles_everything", {480, 2160, 3015, 2175}, 192,
              {64, 288, 402, 290}}),
    [](const auto& info) { return std::string(info.param.Why); });

// The design's buttons end together, past the client area's bottom; the window clips that row.
TEST(Form1, ButtonsEndTogetherBelowTheClientAreaAtEveryDensity)
{
    // Includes densities such as 168, where a pixel is not a whole number of twips and rounding
    // could part the bottoms.
    for (const int dpi : {96, 120, 144, 168, 192, 288}) {
        const int clientHeight = ToPixels(ClientArea, dpi).Height;
        for (const ButtonDesign& button : Buttons) {
            const PixelRect place = ToPixels(button.Place, dpi);
            const PixelRect first = ToPixels(Buttons.front().Place, dpi);
            EXPECT_EQ(place.Top + place.Height, first.Top + first.Height)
                << button.Name << " at " << dpi << " dpi";
            EXPECT_GT(place.Top + place.Height, clientHeight) << button.Name << " at " << dpi;
        }
    }
}

TEST(Form1, ClientAreaIs613By352AtTheDesignDensity)
{
    const PixelSize client = ToPixels(ClientArea, DesignDpi);
    // Written out as numbers, so a change to either the design or the conversion shows here.
    EXPECT_EQ(client.Width, 613);
    EXPECT_EQ(client.Height, 352);
}

}  // namespace
}  // namespace form
