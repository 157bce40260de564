/*
 * Carries the game's orders out on the page through the page_ functions, handing text over as C
 * strings; tick and sleep come from the Timekeeping given at construction.
 */
#include "web/page_surface.h"

#include "form/colour_names.h"
#include "form/form1.h"
#include "web/css_colour.h"
#include "web/page_dom.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

namespace web {

PageSurface::PageSurface(reaction::Timekeeping timekeeping)
    : timekeeping_(std::move(timekeeping))
{
}

std::int32_t PageSurface::ReadTick()
{
    return timekeeping_.ReadTick();
}

void PageSurface::WaitBlocking(std::int32_t ms)
{
    page_begin_wait();
    timekeeping_.WaitBlocking(ms);
    page_end_wait();
}

void PageSurface::SetLampColor(reaction::Lamp lamp, reaction::ColorValue colour)
{
    page_set_lamp(LampIndex(lamp), CssColour(colour).c_str(), form::DescribeFill(colour).c_str());
}

void PageSurface::ShowMessage(std::string_view prompt, std::string_view title)
{
    // A string_view need not end in a null, so each is copied; the copies last until the call
    // returns.
    page_show_message(std::string(prompt).c_str(), std::string(title).c_str(),
                      std::string(form::BoxOkText).c_str());
}

void PageSurface::EndProgram()
{
    page_end();
}

std::string PageSurface::DecimalSeparator() const
{
    // The page's string is released with free, and only after the returned std::string has copied
    // it.
    const std::unique_ptr<char, decltype(&std::free)> separator(page_decimal_separator(),
                                                                std::free);
    return separator.get();
}

}  // namespace web
