#pragma once

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace tallora {

// Returns at any of the signals or the deadline. Windows are painted meanwhile, but clicks and keys
// stay queued, so the caller is neither entered again nor closed.
template <typename Sender, typename... Signals>
void wait_for(QDeadlineTimer deadline, const Sender* sender, Signals... awaited) {
    QEventLoop loop;
    (QObject::connect(sender, awaited, &loop, &QEventLoop::quit), ...);
    QTimer::singleShot(int(deadline.remainingTime()), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace tallora
