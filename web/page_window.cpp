#include "web/page_window.h"

#include "form/colour_names.h"
#include "form/form1.h"
#include "web/css_colour.h"
#include "web/page_dom.h"

#include <emscripten.h>

#include <string>
#include <utility>

namespace web {

namespace {

// The page is laid out in CSS pixels, 96 to the inch whatever the screen's density: the
// browser scales them to its device pixels, and its zoom.
constexpr int PageDpi = form::DesignDpi;

// The face the page carries a subset of (REACTION_PAGE_FONT_FAMILY, from the build).
constexpr char FontFamily[] = REACTION_PAGE_FONT_FAMILY;

std::string Text(std::string_view text)
{
    return std::string(text);
}

void AddLabel(const form::LabelDesign& design)
{
    // Sized to its one line of text; the top-left corner stays where it was drawn.
    const form::PixelRect place = form::ToPixels(design.Place, PageDpi);
    page_add_label(Text(design.Name).c_str(), Text(design.Text).c_str(), place.Left, place.Top,
                   FontFamily, design.Font.PointSize, design.Font.Bold,
                   CssColour(design.TextColour).c_str(), CssColour(design.Background).c_str());
}

void AddLamp(const form::LampDesign& design)
{
    const form::PixelRect place = form::ToPixels(design.Place, PageDpi);
    page_add_lamp(LampIndex(design.Lamp), Text(design.Name).c_str(),
                  Text(design.AccessibleName).c_str(), place.Left, place.Top, place.Width,
                  place.Height, CssColour(design.Opening).c_str(),
                  CssColour(design.Opening).c_str(), form::DescribeFill(design.Opening).c_str());
}

void AddButton(const form::ButtonDesign& design)
{
    const form::PixelRect place = form::ToPixels(design.Place, PageDpi);
    page_add_button(Text(design.Name).c_str(), Text(design.Text).c_str(), place.Left, place.Top,
                    place.Width, place.Height, FontFamily, form::ButtonFont.PointSize,
                    form::ButtonFont.Bold, &design == &form::CancelButton);
}

}  // namespace

PageWindow::PageWindow(reaction::Timekeeping timekeeping) : surface_(std::move(timekeeping)) {}

void PageWindow::Open()
{
    const form::PixelSize client = form::ToPixels(form::ClientArea, PageDpi);
    page_open_form(this, Text(form::Name).c_str(), Text(form::Title).c_str(), client.Width,
                   client.Height, CssColour(form::Background).c_str());
    AddLabel(form::Label1);
    AddLamp(form::Shape2);
    AddLamp(form::Shape1);
    // In tab order: the document's order is the page's.
    for (const form::ButtonDesign& design : form::Buttons)
        AddButton(design);
    page_focus_first();
}

void PageWindow::Press(std::size_t button)
{
    form::Buttons[button].Run(clock_, surface_);
}

}  // namespace web

// A click on a button needs no tick of its own read first, as the other windows' Stop does:
// the browser hands the page the release and the click in one task, and draws nothing between.
extern "C" EMSCRIPTEN_KEEPALIVE void PagePress(web::PageWindow* window, int button)
{
    window->Press(static_cast<std::size_t>(button));
}
