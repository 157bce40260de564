#pragma once

// The game's window as it is designed: its controls, their places in twips, texts, fonts and
// colours, and the command each button runs. Each window maps this to its own toolkit.

#include "form/twips.h"
#include "reaction/game_commands.h"

#include <array>
#include <string_view>

namespace form {

using reaction::ColorValue;
using reaction::Rgb;

// Any sans-serif face with Cyrillic letters may stand for the design's; each window names one.
struct FontDesign {
    double PointSize;
    bool Bold;
};

struct LabelDesign {
    std::string_view Name;
    TwipsRect Place;  // at design; the label is sized to its text from its top-left corner
    std::string_view Text;
    FontDesign Font;
    ColorValue TextColour;
    ColorValue Background;
};

// A filled circle, its diameter the smaller side of its place, centred, with a one-pixel
// outline in its opening colour; only the fill changes.
struct LampDesign {
    std::string_view Name;
    reaction::Lamp Lamp;
    TwipsRect Place;
    ColorValue Opening;
    std::string_view AccessibleName;  // what a screen reader calls it
};

using Command = void (*)(reaction::ReactionClock&, reaction::GameSurface&);

struct ButtonDesign {
    std::string_view Name;
    TwipsRect Place;
    std::string_view Text;
    Command Run;
    // Its command reads the clock first, so the button hands over the press before it draws
    // itself released: what a button does between the press and its click would otherwise be
    // counted in the time. The others keep a button's usual order.
    bool ReadsClockFirst;
};

inline constexpr std::string_view Name = "Form1";
inline constexpr std::string_view Title = "Form1";
inline constexpr TwipsSize ClientArea{9195, 5280};
inline constexpr ColorValue Background = Rgb(192, 255, 192);

inline constexpr FontDesign ButtonFont{13.5, true};

inline constexpr LabelDesign Label1{
    "Label1", {1440, 360, 6420, 1215}, "Зорвина?", {48, true}, Rgb(255, 0, 0), Rgb(0, 255, 0)};

inline constexpr LampDesign Shape1{"Shape1", reaction::Lamp::SignalLamp, {5400, 2160, 2895, 2175},
                                 Rgb(0, 255, 255), "Сигнальная лампа"};
inline constexpr LampDesign Shape2{"Shape2", reaction::Lamp::ResponseLamp, {480, 2160, 3015, 2175},
                                 Rgb(192, 0, 192), "Лампа ответа"};

// In tab order: Tab moves from each to the next, and from the last back to the first. The
// first has the focus when the window opens. All four end one pixel below the client area,
// and Exit four pixels past its right edge: the window clips them, as designed.
inline constexpr std::array<ButtonDesign, 4> Buttons{{
    {"Command1", {1200, 4560, 1095, 735}, "Старт", reaction::StartCommand, false},
    {"Command2", {2640, 4560, 1215, 735}, "Стоп", reaction::StopCommand, true},
    {"Command3", {7680, 4680, 1575, 615}, "Выход", reaction::ExitCommand, false},
    {"Command4", {4320, 4560, 1575, 735}, "Сброс", reaction::ResetCommand, false},
}};

// The message box's one button, in Cyrillic letters like every other text the player reads,
// where the window draws the box itself; Windows' own box names it in the system's language.
inline constexpr std::string_view BoxOkText = "ОК";

// Esc anywhere in the window presses it. No button is the default one.
inline constexpr const ButtonDesign& CancelButton = Buttons[3];

}  // namespace form
