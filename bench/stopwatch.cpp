/*
 * Measures from a click until no events are left, with an event filter on the application that
 * notes paints and the time spent in prompts. A Stopwatch must be made before the click and read
 * after it.
 */
#include "stopwatch.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace tallora {
namespace {

void settle() {
    // Handling an event may post others, such as repaints, so it goes on until a pass finds
    // nothing.
    while (QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents)) {
    }
}

} // namespace

double milliseconds_for(const std::function<void()>& work) {
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e6;
}

Stopwatch::Stopwatch() {
    // Earlier work is finished first, so that it is neither timed nor taken for the paint.
    settle();
    qApp->installEventFilter(this);
    clock_.start();
}

double Stopwatch::until_painted() {
    settle();
    const qint64 waited = clock_.nsecsElapsed() - set_aside_;
    EXPECT_TRUE(painted_);
    return waited / 1e6;
}

bool Stopwatch::eventFilter(QObject* watched, QEvent* event) {
    if (in_prompt_)
        return false;
    if (event->type() == QEvent::Paint) {
        painted_ = true;
    } else if (event->type() == QEvent::Create &&
               static_cast<QWidget*>(watched)->windowType() == Qt::Dialog) {
        // The sheet would be painted behind the message, and that must count.
        settle();
        dialog_made_at_ = clock_.nsecsElapsed();
    } else if (event->type() == QEvent::Show &&
               (qobject_cast<QMessageBox*>(watched) || qobject_cast<QFileDialog*>(watched))) {
        in_prompt_ = true;
        // A prompt made at 40 ms whose removal has settled at 65 ms sets 25 ms aside.
        connect(watched, &QObject::destroyed, this, [this] {
            settle();
            set_aside_ += clock_.nsecsElapsed() - dialog_made_at_;
            in_prompt_ = false;
        });
    }
    return false;
}

double milliseconds_to_paint(const std::function<void()>& click) {
    Stopwatch watch;
    click();
    return watch.until_painted();
}

} // namespace tallora
