#pragma once

#include "shell/controls.h"

#include <QBoxLayout>
#include <QDialog>

namespace tallora {

// The base of every dialog: modal over the front window, its controls in `body` and, under them,
// its buttons at the right. Esc closes it.
class w_windows_ancestor : public QDialog {
protected:
    w_windows_ancestor(const QString& name, const QString& title);

    // Add the buttons after the other controls: they take the focus in the order of their adding.
    uo_xpbutton* add_button(const QString& name, const QString& text, const QString& picture_name,
                            Handler clicked, const QString& tip = {});
    void add_close_button(const QString& name, const QString& text = "关闭(&E)");

    // A button that closes the dialog, for a place of the dialog's own choosing.
    uo_xpbutton* close_button(const QString& name, const QString& text = "关闭(&E)");

    // As large as that, or as the screen allows.
    void fit_to_screen(QSize wanted);

    QVBoxLayout* const body;
    QHBoxLayout* const buttons;
};

} // namespace tallora
