#pragma once

#include "platform/grid/grid.h"

#include <QWidget>

class QAbstractButton;
class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;

namespace tallora {

// Row 1 of a grid as labelled fields, each named after its column. Enter goes to the next field.
// Typed text is pending until the cursor leaves the field or accept_text() is called.
class FormView : public QWidget, public Grid {
    Q_OBJECT

public:
    FormView(const GridDefinition& definition, GridContext context, QWidget* parent = nullptr);
    ~FormView() override;

    void set_read_only(bool read_only);
    void set_protected(ColumnRef column, bool is_protected);

    // Stores the pending text. If it is refused, says why, puts the cursor on it and is false.
    bool accept_text();

    void go_to(ColumnRef column);

    // What the field shows, text typed and not yet stored included.
    QString typed(ColumnRef column) const;

    // Tab passes the button by; F2 in the field presses it.
    void add_beside(ColumnRef column, QAbstractButton* button);

    void of_setdw() override;

signals:
    void rbuttondown(QPoint screen_position);

private:
    struct Field {
        QLabel* label;
        QBoxLayout* cell;
        QWidget* widget;
        QLineEdit* editor; // none in a list that takes no typing
        QComboBox* list;
        bool is_protected = false;
        bool pending = false;
    };

    Field make_field(int column);
    void fill_list(int column);
    void show_value(int column);
    void show_values();
    std::optional<QString> store_pending(int column);

    void load_list(int column) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::map<int, Field> fields_;
    bool read_only_ = false;
};

// F2 in the box presses the button, as the button's tooltip then says.
void press_on_f2(QWidget* box, QAbstractButton* button);

} // namespace tallora
