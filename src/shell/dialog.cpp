#include "shell/dialog.h"

#include "shell/messages.h"

#include <QScreen>

namespace tallora {

w_windows_ancestor::w_windows_ancestor(const QString& name, const QString& title)
    : QDialog(front_window()), body(new QVBoxLayout), buttons(new QHBoxLayout) {
    setObjectName(name);
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    body->setSpacing(6);
    buttons->setSpacing(6);
    buttons->addStretch();
}

uo_xpbutton* w_windows_ancestor::add_button(const QString& name, const QString& text,
                                            const QString& picture_name, Handler clicked,
                                            const QString& tip) {
    auto* button = new uo_xpbutton(name, text, picture_name, std::move(clicked), tip);
    buttons->addWidget(button);
    return button;
}

void w_windows_ancestor::add_close_button(const QString& name, const QString& text) {
    buttons->addWidget(close_button(name, text));
}

uo_xpbutton* w_windows_ancestor::close_button(const QString& name, const QString& text) {
    return new uo_xpbutton(name, text, "close.ico", [this] { reject(); });
}

void w_windows_ancestor::fit_to_screen(QSize wanted) {
    resize(wanted.boundedTo(screen()->availableSize() - QSize(40, 70)));
}

} // namespace tallora
