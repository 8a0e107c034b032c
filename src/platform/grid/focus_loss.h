#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>

namespace tallora {

// What a table or a form does with its pending text when its editor loses the keyboard. Half a name
// is not stored for a look at another window. A refusal is reported if the user clicked into
// something else to type in; a button either accepts the text itself or abandons it.
template <typename View>
void on_focus_lost(View* view, const QFocusEvent& event, auto store_pending) {
    if (event.reason() == Qt::ActiveWindowFocusReason)
        return;
    const bool refused = store_pending().has_value();
    if (refused && event.reason() == Qt::MouseFocusReason &&
        !qobject_cast<QAbstractButton*>(QApplication::focusWidget()))
        QMetaObject::invokeMethod(
            view, [view] { view->accept_text(); }, Qt::QueuedConnection);
}

} // namespace tallora
