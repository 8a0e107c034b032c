#include "shell/messages.h"

#include "platform/core/error.h"
#include "shell/w_main.h"

#include <QApplication>
#include <QLabel>

namespace tallora {
namespace {

int show(QMessageBox::Icon icon, const QString& title, const QString& text, const QString& reason,
         QMessageBox::StandardButtons buttons = QMessageBox::Ok) {
    const CursorScope not_busy(Qt::ArrowCursor);
    QMessageBox box(icon, title, text, buttons, front_window());
    box.setInformativeText(reason);
    for (QLabel* label : box.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText); // a name is shown as it is, whatever it looks like
    box.findChild<QLabel*>("qt_msgbox_label")->setMinimumWidth(reason.isEmpty() ? 160 : 320);
    box.setDefaultButton(QMessageBox::No);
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
