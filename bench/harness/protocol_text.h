#pragma once

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <string>

// What the harness's clients of the browsers' remote protocols share: the JSON they speak, as
// text, and the reading of their peer.
namespace bench {

std::string CompactJson(const QJsonObject& object);
QJsonDocument ParsedJson(const std::string& json);

// Appends what `fd` has for reading to `unread`, waiting for it until `deadline` (monotonic
// ns); `who` names the peer in the failure where nothing came in time or the peer closed.
void ReadMore(int fd, std::int64_t deadline, std::string& unread, const std::string& who);

}  // namespace bench
