#include "web/page_timekeeping.h"
#include "web/page_window.h"

int main()
{
    // The page's one window, as long as the page: main() returns to the browser, which runs
    // the page's input from here on.
    static web::PageWindow window(web::PageTimekeeping());
    window.Open();
}
