#include "shell/messages.h"

#include "platform/core/error.h"
#include "shell/w_main.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QTextBoundaryFinder>

namespace tallora {
namespace {

// Gives the text at least `least` across, and the window the width of its title. The box grows
// from there to fit its text, which it wraps only past a limit of its own.
void widen(QMessageBox& box, int least) {
    auto* grid = static_cast<QGridLayout*>(box.layout());
    int text_column = 0;
    int buttons_row = 0;
    int unused = 0;
    grid->getItemPosition(grid->indexOf(box.findChild<QLabel*>("qt_msgbox_label")), &unused,
                          &text_column, &unused, &unused);
    grid->getItemPosition(grid->indexOf(box.findChild<QWidget*>("qt_msgbox_buttonbox")),
                          &buttons_row, &unused, &unused, &unused);
    // The window manager draws the title, in a bold face and beside the icon and the buttons.
    QFont bold = box.font();
    bold.setBold(true);
    const int title =
        QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + 6 * box.fontMetrics().height();
    grid->addItem(new QSpacerItem(least, 0), buttons_row, text_column);
    grid->addItem(new QSpacerItem(title, 0), buttons_row, 0, 1, grid->columnCount());
}

// Lets a run that no line may break, such as a long number, break where it must: the box widens
// only so far, and would cut it.
QString breakable(const QString& text, const QFontMetrics& metrics) {
    constexpr int widest_run = 480;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    QString shown;
    for (qsizetype start = 0, end = breaks.toNextBoundary(); end > start;
         start = end, end = breaks.toNextBoundary()) {
        const QString run = text.mid(start, end - start);
        if (metrics.horizontalAdvance(run) <= widest_run) {
            shown += run;
            continue;
        }
        for (const QChar c : run) {
            shown += c;
            if (!c.isHighSurrogate())
                shown += QChar(0x200B); // a break that takes no room
        }
    }
    return shown;
}

int show(QMessageBox::Icon icon, const QString& title, const QString& text, const QString& reason,
         QMessageBox::StandardButtons buttons = QMessageBox::Ok) {
    const CursorScope not_busy(Qt::ArrowCursor);
    QMessageBox box(icon, title, {}, buttons, front_window());
    box.setText(breakable(text, box.fontMetrics()));
    box.setInformativeText(breakable(reason, box.fontMetrics()));
    for (QLabel* label : box.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText); // a name is shown as it is, whatever it looks like
    box.setDefaultButton(QMessageBox::No);
    widen(box, reason.isEmpty() ? 160 : 320);
    return box.exec();
}

} // namespace

void f_showinfo(const QString& text, const QString& reason) {
    show(QMessageBox::Information, "提示", text, reason);
}

void f_showwarn(const QString& text, const QString& reason) {
    show(QMessageBox::Warning, "警告", text, reason);
}

void f_showerror(const QString& text, const QString& reason) {
    show(QMessageBox::Critical, "错误", text, reason);
}

void message_box(const QString& title, const QString& text, const QString& reason,
                 QMessageBox::Icon icon) {
    show(icon, title, text, reason);
}

bool f_showask(const QString& question) {
    return show(QMessageBox::Question, "询问", question, {}, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

bool attempt(const QString& failure, const std::function<void()>& action) {
    try {
        const CursorScope busy;
        action();
        return true;
    } catch (const StepError& error) {
        f_showerror(error.message, error.reason());
    } catch (const Error& error) {
        f_showerror(failure, error.reason());
    }
    return false;
}

QWidget* front_window() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : g_window_mdi;
}

CursorScope::CursorScope(Qt::CursorShape shape) {
    QApplication::setOverrideCursor(shape);
}

CursorScope::~CursorScope() {
    QApplication::restoreOverrideCursor();
}

} // namespace tallora
