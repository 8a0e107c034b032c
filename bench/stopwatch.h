#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <functional>

namespace tallora {

double milliseconds_for(const std::function<void()>& work);

// The time that a clerk waits for the program: from now until everything is painted, less the time
// that message boxes and file dialogs take.
class Stopwatch final : public QObject {
public:
    Stopwatch();

    // In milliseconds. Fails the run if nothing was painted.
    double until_painted();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    QElapsedTimer clock_;
    qint64 dialog_made_at_ = 0; // nanoseconds, like the next
    qint64 set_aside_ = 0;
    bool in_prompt_ = false;
    bool painted_ = false;
};

double milliseconds_to_paint(const std::function<void()>& click);

} // namespace tallora
