/*
 * Passes JSON between Qt's objects and plain strings, and gathers a peer's bytes from a descriptor
 * under a deadline.
 */
#include "bench/harness/protocol_text.h"

#include "bench/harness/harness.h"

#include <poll.h>
#include <unistd.h>

namespace bench {

std::string CompactJson(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

QJsonDocument ParsedJson(const std::string& json)
{
    // Text that is not valid JSON gives a null document and raises nothing here.
    return QJsonDocument::fromJson(QByteArray::fromStdString(json));
}

void ReadMore(int fd, std::int64_t deadline, std::string& unread, const std::string& who)
{
    const std::int64_t left = deadline - MonotonicNs();
    pollfd peer{fd, POLLIN, 0};
    // Rounded up to whole milliseconds: with 0.4 ms left the wait is 1 ms, not a zero that would
    // return at once.
    if (left <= 0 || poll(&peer, 1, static_cast<int>(left / NsPerMs + 1)) <= 0)
        Fail(who + " did not answer");
    char buffer[65536];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0)
        Fail(who + " closed");
    unread.append(buffer, static_cast<std::size_t>(got));
}

}  // namespace bench
