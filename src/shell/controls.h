#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <functional>
#include <optional>

namespace tallora {

using Handler = std::function<void()>;

// Makes a widget under its name, by which screen readers and tests find it.
template <typename Widget, typename... Arguments>
Widget* make(const QString& name, Arguments&&... arguments) {
    auto* widget = new Widget(std::forward<Arguments>(arguments)...);
    widget->setObjectName(name);
    return widget;
}

// A button that Enter presses only while it has the focus. Without a text it is a small square,
// and `tip` says what it does.
class uo_xpbutton : public QPushButton {
public:
    uo_xpbutton(const QString& name, const QString& text, const QString& picture_name,
                Handler clicked, const QString& tip = {});

private:
    void keyPressEvent(QKeyEvent* event) override;
};

class uo_xp_textbox : public QLineEdit {
public:
    explicit uo_xp_textbox(const QString& name, Handler on_enter = {});

    // Without the blanks at its ends.
    QString trimmed_text() const;
};

// A box for a day, "yyyy-mm-dd". It holds only digits and dashes, but not always a real date.
class uo_xp_editmask : public QLineEdit {
public:
    uo_xp_editmask(const QString& name, QDate day);

    QString of_gettext() const;
};

// A tree with its grid to the right, or a list with its lines below. The grid or the list takes
// all growth. Given a share, the first opens at that share of the bar's length.
class uo_splitbar : public QSplitter {
public:
    uo_splitbar(Qt::Orientation orientation, QWidget* first, QWidget* second,
                std::optional<double> first_share = {});

private:
    void showEvent(QShowEvent* event) override;

    std::optional<double> first_share_;
};

// A grid's pop-up menu. An item acts once the menu has closed.
struct MenuItem {
    QString text;
    Handler action;
    bool enabled = true;
    QKeySequence keys = {}; // only shown: the window that offers the menu answers them
};
void pop_menu(const QString& name, QPoint screen_position, const std::vector<MenuItem>& items);

} // namespace tallora
