/*
 * Logs the timestamp of each mouse release that reaches a button, and lets every event go on to
 * its receiver.
 */
#include "bench/harness/click_probe.h"

#include "bench/harness/probe.h"

#include <QAbstractButton>
#include <QMouseEvent>

namespace bench {

bool ClickProbe::eventFilter(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && qobject_cast<QAbstractButton*>(receiver))
        Probe("release", static_cast<std::int64_t>(static_cast<QMouseEvent*>(event)->timestamp()));
    return false;
}

}  // namespace bench
