#include "form/colour_names.h"

#include "form/form1.h"
#include "reaction/game_commands.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace form {
namespace {

struct ColourCase {
    const char* Why;
    reaction::ColorValue Colour;
    const char* Said;
};

void PrintTo(const ColourCase& c, std::ostream* out) { *out << c.Why; }

class DescribeFillTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(DescribeFillTest, SaysTheColourAsBothWindowsDo)
{
    const ColourCase& c = GetParam();
    const std::string said = DescribeFill(c.Colour);
    // gtest escapes the Cyrillic of the values compared; the message shows them as said.
    EXPECT_EQ(said, c.Said) << "said \"" << said << "\", expected \"" << c.Said << "\"";
}

// Every colour a lamp can take, from the design and from the commands, has its own name; the
// red and the blue byte must not be read the wrong way round.
INSTANTIATE_TEST_SUITE_P(, DescribeFillTest, ::testing::Values(
    ColourCase{"signal_lamp_at_opening", Shape1.Opening, "Цвет: голубой"},
    ColourCase{"response_lamp_at_opening", Shape2.Opening, "Цвет: тёмно-пурпурный"},
    ColourCase{"signal_lamp_lit_by_start", reaction::SignalOnColor, "Цвет: красный"},
    ColourCase{"response_lamp_after_a_time", reaction::ResponseMeasuredColor,
               "Цвет: тёмно-красный"},
    ColourCase{"signal_lamp_after_reset", reaction::SignalResetColor, "Цвет: небесно-голубой"},
    ColourCase{"response_lamp_after_reset", reaction::ResponseResetColor, "Цвет: пурпурный"},
    ColourCase{"an_unnamed_colour_by_its_red_green_and_blue", reaction::Rgb(1, 2, 3),
               "Цвет: RGB(1, 2, 3)"},
    ColourCase{"blue_alone_is_not_read_as_red", reaction::Rgb(0, 0, 255),
               "Цвет: RGB(0, 0, 255)"}),
    [](const auto& info) { return std::string(info.param.Why); });

}  // namespace
}  // namespace form
