/*
 * Drives a Firefox page over a loopback TCP socket. The constructor waits for the port, connects,
 * takes the greeting and opens a session; Navigate and Evaluate then go through Command, which
 * writes one request and calls Receive until the answer to it arrives. Bytes read past one message
 * stay in unread_ for the next, so calls must come one after another. Any failure ends in Fail.
 */
#include "bench/harness/marionette.h"

#include "bench/harness/harness.h"
#include "bench/harness/protocol_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace bench {

namespace {

constexpr double AnswerSeconds = 30;

// The port Firefox took, once Marionette listens.
int ActivePort(const std::string& profile)
{
    const std::int64_t deadline = Deadline(AnswerSeconds);
    while (MonotonicNs() < deadline) {
        std::ifstream file(profile + "/MarionetteActivePort");
        int port = 0;
        // While Firefox starts the file may be absent or still empty; both fail this test and are
        // tried again 20 ms later.
        if (file >> port && port > 0)
            return port;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Fail("Firefox's Marionette never listened");
}

}  // namespace

Marionette::Marionette(const std::string& profile)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(ActivePort(profile)));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socket_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket_ < 0
        || connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        Fail("cannot connect to Firefox's Marionette");
    Receive();  // the server's greeting
    Command("WebDriver:NewSession",
            CompactJson({{"capabilities", QJsonObject{{"alwaysMatch",
                                                QJsonObject{{"pageLoadStrategy", "none"}}}}}}));
}

Marionette::~Marionette()
{
    if (socket_ >= 0)
        close(socket_);
}

void Marionette::Navigate(const std::string& url)
{
    Command("WebDriver:Navigate", CompactJson({{"url", QString::fromStdString(url)}}));
}

std::string Marionette::Evaluate(const std::string& expression)
{
    // The text is wrapped in "return (...);", so it must be an expression and not a statement. A
    // result that is not a string comes back empty.
    const QJsonObject result = ParsedJson(Command(
        "WebDriver:ExecuteScript",
        CompactJson({{"script", QString::fromStdString("return (" + expression + ");")},
              {"args", QJsonArray{}}}))).object();
    return result["value"].toString().toStdString();
}

std::string Marionette::Command(const char* name, const std::string& parameters)
{
    const int id = ++lastId_;
    const QByteArray body =
        QJsonDocument(QJsonArray{0, id, name, ParsedJson(parameters).object()})
            .toJson(QJsonDocument::Compact);
    // The length counts the UTF-8 bytes of the body, not its characters: [0,1,"x",{}] goes out as
    // 12:[0,1,"x",{}].
    const QByteArray bytes = QByteArray::number(body.size()) + ':' + body;
    for (qsizetype sent = 0; sent < bytes.size();) {
        // A socket may take only part of the bytes, so the rest is sent from where the last write
        // stopped.
        const ssize_t wrote = write(socket_, bytes.constData() + sent, bytes.size() - sent);
        if (wrote <= 0)
            Fail("Firefox's Marionette closed");
        sent += wrote;
    }
    while (true) {
        const QJsonArray answer = ParsedJson(Receive()).array();
        // An answer is an array of type, id, error and result. One whose id is not this command's
        // is dropped, and the wait goes on with a fresh deadline.
        if (answer[1].toInt() != id)
            continue;
        if (!answer[2].isNull())
            Fail(std::string("Firefox's Marionette: ") + name + ": "
                 + answer[2]["message"].toString().toStdString());
        return CompactJson(answer[3].toObject());
    }
}

std::string Marionette::Receive()
{
    const std::int64_t deadline = Deadline(AnswerSeconds);
    while (true) {
        const std::size_t colon = unread_.find(':');
        if (colon != std::string::npos) {
            const std::size_t length = std::stoul(unread_.substr(0, colon));
            // With "5:[1,2]3:" unread, the colon is at 1 and 7 bytes complete the message; "[1,2]"
            // is returned and "3:" is kept. A message cut short stays whole in unread_ until more
            // arrives.
            if (unread_.size() >= colon + 1 + length) {
                std::string json = unread_.substr(colon + 1, length);
                unread_.erase(0, colon + 1 + length);
                return json;
            }
        }
        ReadMore(socket_, deadline, unread_, "Firefox's Marionette");
    }
}

}  // namespace bench
