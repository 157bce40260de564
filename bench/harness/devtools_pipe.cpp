/*
 * Drives one Chromium page by writing numbered JSON commands to a pipe and reading the answers
 * from another. The constructor finds the page and attaches to it, which yields the session that
 * later page commands carry. Send returns a command's number and Await reads until the answer with
 * that number comes.
 */
#include "bench/harness/devtools_pipe.h"

#include "bench/harness/harness.h"
#include "bench/harness/protocol_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <unistd.h>

namespace bench {

namespace {

constexpr double AnswerSeconds = 30;

QJsonObject Object(const std::string& json)
{
    return ParsedJson(json).object();
}

}  // namespace

DevToolsPipe::DevToolsPipe(int toBrowser, int fromBrowser)
    : toBrowser_(toBrowser), fromBrowser_(fromBrowser)
{
    const std::int64_t deadline = Deadline(AnswerSeconds);
    // The page opened with the browser shows up as a target a moment after the pipe does.
    while (session_.empty()) {
        // Sent without a session, as none exists yet: these commands address the browser itself.
        const QJsonObject targets = Object(Await(Send("Target.getTargets", "{}", false)));
        for (const QJsonValue target : targets["targetInfos"].toArray()) {
            if (target["type"].toString() != "page")
                continue;
            // With flatten, the page's messages share this pipe and are told apart by their
            // sessionId.
            const QJsonObject attached = Object(Await(Send(
                "Target.attachToTarget",
                CompactJson({{"targetId", target["targetId"]}, {"flatten", true}}), false)));
            session_ = attached["sessionId"].toString().toStdString();
            break;
        }
        if (session_.empty() && MonotonicNs() > deadline)
            Fail("Chromium showed no page to its DevTools pipe");
    }
}

DevToolsPipe::~DevToolsPipe()
{
    close(toBrowser_);
    close(fromBrowser_);
}

void DevToolsPipe::Navigate(const std::string& url)
{
    // The answer is not awaited, so this returns before the page has loaded; a later Await drops
    // that answer.
    Send("Page.navigate", CompactJson({{"url", QString::fromStdString(url)}}), true);
}

std::string DevToolsPipe::Evaluate(const std::string& expression)
{
    const QJsonObject answer = Object(Await(Send(
        "Runtime.evaluate",
        CompactJson({{"expression", QString::fromStdString(expression)}, {"returnByValue", true}}),
        true)));
    if (answer.contains("exceptionDetails"))
        Fail("the page could not evaluate " + expression);
    // Only a string comes through: toString() turns a number or a boolean into an empty string, so
    // the expression should yield text.
    return answer["result"]["value"].toString().toStdString();
}

int DevToolsPipe::Send(const char* method, const std::string& params, bool toPage)
{
    QJsonObject command{{"id", ++lastId_}, {"method", method}, {"params", Object(params)}};
    if (toPage)
        command["sessionId"] = QString::fromStdString(session_);
    QByteArray bytes = QJsonDocument(command).toJson(QJsonDocument::Compact);
    bytes.append('\0');
    // A pipe may take only part of a long command, so the rest is written until none is left.
    for (qsizetype sent = 0; sent < bytes.size();) {
        const ssize_t wrote = write(toBrowser_, bytes.constData() + sent, bytes.size() - sent);
        if (wrote <= 0)
            Fail("Chromium's DevTools pipe closed");
        sent += wrote;
    }
    return lastId_;
}

std::string DevToolsPipe::Await(int id)
{
    const std::int64_t deadline = Deadline(AnswerSeconds);
    while (true) {
        for (std::size_t end; (end = unread_.find('\0')) != std::string::npos;) {
            const QJsonObject message = Object(unread_.substr(0, end));
            unread_.erase(0, end + 1);
            // Numbers start at 1, and an event without an id reads as 0, so it never matches.
            // Passed messages are gone, so answers must be awaited in the order they arrive.
            if (message["id"].toInt() != id)
                continue;
            if (message.contains("error"))
                Fail("Chromium's DevTools: "
                     + message["error"]["message"].toString().toStdString());
            return CompactJson(message["result"].toObject());
        }
        // An incomplete message stays in unread_ until its closing NUL arrives, even across calls.
        ReadMore(fromBrowser_, deadline, unread_, "Chromium's DevTools");
    }
}

}  // namespace bench
