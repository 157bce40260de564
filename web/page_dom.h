#pragma once

// What the page's script (page_dom.js) does for the window: the form put on the document, the
// input it queues and the box. Texts are UTF-8, colours CSS colours, places CSS pixels.

#include "reaction/game_surface.h"

namespace web {

class PageWindow;

// The index the page knows a lamp by.
inline int LampIndex(reaction::Lamp lamp)
{
    return static_cast<int>(lamp);
}

}  // namespace web

extern "C" {

void page_open_form(web::PageWindow* window, const char* name, const char* title, int width,
                    int height, const char* background);
void page_add_label(const char* name, const char* text, int left, int top, const char* family,
                    double points, bool bold, const char* colour, const char* background);
void page_add_lamp(int index, const char* name, const char* accessibleName, int left, int top,
                   int width, int height, const char* fill, const char* outline,
                   const char* description);
void page_add_button(const char* name, const char* text, int left, int top, int width,
                     int height, const char* family, double points, bool bold, bool cancel);
void page_focus_first();

void page_set_lamp(int index, const char* fill, const char* description);
// Between these the page takes no input of the form's: what is made meanwhile is queued.
void page_begin_wait();
void page_end_wait();
// Returns once the player has dismissed the box.
void page_show_message(const char* prompt, const char* title, const char* ok);
// The form taken away, and the page's window closed where the browser lets a page close it.
void page_end();
// The browser's preferred language's, in memory the caller frees.
char* page_decimal_separator();

// Runs the command of form::Buttons[button]; the page calls it for each press, one at a time.
void PagePress(web::PageWindow* window, int button);

}  // extern "C"
