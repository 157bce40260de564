#pragma once

#include <cstdint>
#include <string>

namespace bench {

// Appends what `fd` has for reading to `unread`, waiting for it until `deadline` (monotonic
// ns); `who` names the peer in the failure where nothing came in time or the peer closed.
void ReadMore(int fd, std::int64_t deadline, std::string& unread, const std::string& who);

}  // namespace bench
