#include "shell/controls.h"

#include "platform/core/text.h"
#include "shell/look.h"
#include "shell/messages.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace tallora {

uo_xpbutton::uo_xpbutton(const QString& name, const QString& text, const QString& picture_name,
                         Handler clicked, const QString& tip)
    : QPushButton(text) {
    setObjectName(name);
    setAutoDefault(false);
    if (!picture_name.isEmpty())
        setIcon(picture(picture_name));
    if (text.isEmpty()) {
        setToolTip(tip);
        setAccessibleName(tip);
        setFixedWidth(30);
    }
    connect(this, &QPushButton::clicked, std::move(clicked));
}

void uo_xpbutton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        click();
    else
        QPushButton::keyPressEvent(event);
}

uo_xp_textbox::uo_xp_textbox(const QString& name, Handler on_enter) {
    setObjectName(name);
    if (on_enter)
        connect(this, &QLineEdit::returnPressed, std::move(on_enter));
}

QString uo_xp_textbox::trimmed_text() const {
    return trim(text());
}

uo_xp_editmask::uo_xp_editmask(const QString& name, QDate day) {
    setObjectName(name);
    // Not an input mask: that overwrites, and makes "2026-1-1" typed over December into the 16th.
    setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9-]{0,10}"), this));
    connect(this, &QLineEdit::editingFinished, [this] { setText(of_gettext()); });
    setText(day_text(day));
    setFixedWidth(fontMetrics().horizontalAdvance("0000-00-00") + 20);
}

QString uo_xp_editmask::of_gettext() const {
    return spell_out_day(text());
}

uo_splitbar::uo_splitbar(Qt::Orientation orientation, QWidget* first, QWidget* second,
                         std::optional<double> first_share)
    : QSplitter(orientation), first_share_(first_share) {
    setObjectName("st_slipbar");
    setChildrenCollapsible(false);
    addWidget(first);
    addWidget(second);
    const bool side_by_side = orientation == Qt::Horizontal;
    setStretchFactor(side_by_side ? 1 : 0, 1);
    setSizes(side_by_side ? QList{170, 800} : QList{300, 220});
}

// Only once it is shown has the bar the size of its window.
void uo_splitbar::showEvent(QShowEvent* event) {
    if (first_share_) {
        const int length = orientation() == Qt::Horizontal ? width() : height();
        const int first = qRound(length * *std::exchange(first_share_, std::nullopt));
        setSizes({first, length - first});
    }
    QSplitter::showEvent(event);
}

void pop_menu(const QString& name, QPoint screen_position, const std::vector<MenuItem>& items) {
    QMenu menu(front_window());
    menu.setObjectName(name);
    const MenuItem* chosen = nullptr;
    for (const MenuItem& item : items) {
        QAction* action = menu.addAction(item.text, [&] { chosen = &item; });
        action->setObjectName("m_" + item.text);
        action->setEnabled(item.enabled);
        action->setShortcut(item.keys);
    }
    menu.exec(screen_position);
    if (chosen)
        chosen->action();
}

} // namespace tallora
