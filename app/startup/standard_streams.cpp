#include "app/startup/standard_streams.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace app {

void OpenMissingStandardStreams()
{
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number is the one missing, as the lower ones are open by now.
        const int opened = open("/dev/null", O_RDWR);
        if (opened != -1 && opened != descriptor) {
            dup2(opened, descriptor);
            close(opened);
        }
    }
}

}  // namespace app
