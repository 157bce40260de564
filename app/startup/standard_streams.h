#pragma once

namespace app {

// Opens /dev/null on whichever of descriptors 0, 1 and 2 the program was started without.
// Otherwise the first file or connection opened takes the free number, and whatever is then
// written to "standard error" lands in it: the X connection itself, for one.
void OpenMissingStandardStreams();

}  // namespace app
