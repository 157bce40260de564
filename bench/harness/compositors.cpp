/*
 * Holds the one list of nested compositors, built on the first call and returned by reference each
 * time.
 */
#include "bench/harness/compositors.h"

namespace bench {

const std::vector<Compositor>& NestedCompositors()
{
    static const std::vector<Compositor> compositors{
        {"weston (pixman)", "weston"},
        {"weston (GL, llvmpipe)", "weston-gl"},
        {"mutter", "mutter"},
        {"KWin", "kwin"},
    };
    return compositors;
}

}  // namespace bench
