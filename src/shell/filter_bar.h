#pragma once

#include "shell/controls.h"
#include "shell/u_dw.h"

#include <QBoxLayout>

namespace tallora {

// The row of boxes and buttons above a list, filled from left to right.
class FilterBar final : public QWidget {
public:
    explicit FilterBar(Handler search);

    // Enter in the box searches.
    uo_xp_textbox* add_box(const QString& label_name, const QString& label, const QString& name);

    // From the first of this month to today, each with its calendar.
    void add_dates();

    // "查询" and "高级查询".
    void add_buttons(u_dw* grid);

    void add(QWidget* control);

    // What the date boxes ask of a column; an emptied box sets no limit.
    std::vector<Condition> date_conditions(const QString& column) const;

private:
    uo_xp_editmask* add_date(const QString& label_name, const QString& label, const QString& name,
                             const QString& button_name, QDate day);

    const Handler search_;
    QHBoxLayout* const layout_;
    uo_xp_editmask* sle_datestart = nullptr;
    uo_xp_editmask* sle_dateend = nullptr;
};

// That the column contains what the box holds, if it holds anything.
std::vector<Condition> name_conditions(const QString& column, const uo_xp_textbox& box);

} // namespace tallora
