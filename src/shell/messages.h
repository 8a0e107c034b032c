#pragma once

#include <QMessageBox>
#include <functional>

namespace tallora {

// A message's text is fixed; its reason says which product, which file, what the system said.
void f_showinfo(const QString& text, const QString& reason = {});
void f_showwarn(const QString& text, const QString& reason = {});
void f_showerror(const QString& text, const QString& reason = {});
void message_box(const QString& title, const QString& text, const QString& reason = {},
                 QMessageBox::Icon icon = QMessageBox::Information);

// What the user typed, to be repeated in a reason. Beyond the longest text that a table holds it
// can name nothing stored, and is cut there with an ellipsis.
QString as_typed(const QString& text);

// Yes or no, with no as the default: every question here is about deleting something.
bool f_showask(const QString& question);

// Runs an action under the busy cursor. If it throws Error, shows `failure`, or the message of the
// step that failed, and is false; any transaction inside has been rolled back by then.
bool attempt(const QString& failure, const std::function<void()>& action);

// The window that a dialog opens over.
QWidget* front_window();

// Shows a cursor while it lives.
class CursorScope {
public:
    explicit CursorScope(Qt::CursorShape shape = Qt::WaitCursor);
    ~CursorScope();
    CursorScope(const CursorScope&) = delete;
    CursorScope& operator=(const CursorScope&) = delete;
};

} // namespace tallora
