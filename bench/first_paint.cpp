// Preloaded into a Qt program, ends it once its main window is painted. So start-up is timed on the
// program that ships.

#include <QCoreApplication>
#include <QTimer>

namespace {

class FirstPaint final : public QObject {
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->inherits("QMainWindow"))
            QTimer::singleShot(0, [] {
                std::fputs("painted", stdout);
                std::fflush(stdout);
                std::_Exit(0);
            });
        return false;
    }
};

void watch() {
    qApp->installEventFilter(new FirstPaint);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watch)
