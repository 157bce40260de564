#include "app/startup/process_environment.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace app {

// Plain system calls throughout: the toolkit never uses the C++ library's streams or
// file system code, and the pages they would bring in would count against start-up and
// peak memory for a handful of small reads.
ProcessEnvironment RealProcessEnvironment()
{
    return {
        [](const std::string& name) -> std::optional<std::string> {
            const char* value = std::getenv(name.c_str());
            if (value == nullptr)
                return std::nullopt;
            return std::string(value);
        },
        [](const std::string& name, const std::string& value) {
            ::setenv(name.c_str(), value.c_str(), 1);
        },
        [](const std::string& path) {
            struct stat status {};
            return ::stat(path.c_str(), &status) == 0;
        },
        [](const std::string& path) -> std::optional<std::string> {
            const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (file < 0)
                return std::nullopt;
            std::string text;
            char buffer[4096];
            ssize_t count;
            while ((count = ::read(file, buffer, sizeof buffer)) > 0)
                text.append(buffer, static_cast<std::size_t>(count));
            ::close(file);
            if (count < 0)
                return std::nullopt;
            return text;
        },
        [] {
            // The kernel's own record of the executable: argv[0] may be a bare name found
            // on PATH, or a symbolic link in /usr/bin pointing elsewhere.
            char path[PATH_MAX];
            const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
            if (length <= 0 || length == static_cast<ssize_t>(sizeof path))
                return std::string();
            return std::string(path, static_cast<std::size_t>(length));
        },
    };
}

}  // namespace app
