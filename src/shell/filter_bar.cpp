#include "shell/filter_bar.h"

#include "platform/core/text.h"
#include "platform/grid/conditions.h"
#include "platform/grid/form_view.h"
#include "shell/advanced_query.h"
#include "shell/w_calendar.h"

namespace tallora {

FilterBar::FilterBar(Handler search) : search_(std::move(search)), layout_(new QHBoxLayout(this)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout_->setContentsMargins({});
    layout_->setSpacing(4);
    layout_->addStretch();
}

void FilterBar::add(QWidget* control) {
    layout_->insertWidget(layout_->count() - 1, control);
}

uo_xp_textbox* FilterBar::add_box(const QString& label_name, const QString& label,
                                  const QString& name) {
    auto* caption = make<QLabel>(label_name, label);
    auto* box = new uo_xp_textbox(name, search_);
    box->setMaximumWidth(220);
    caption->setBuddy(box);
    add(caption);
    add(box);
    layout_->setStretchFactor(box, 100);
    layout_->setStretch(layout_->count() - 1, 1);
    return box;
}

void FilterBar::add_dates() {
    const QDate today = QDate::currentDate();
    sle_datestart =
        add_date("st_4", "日期：", "sle_datestart", "cb_2", today.addDays(1 - today.day()));
    sle_dateend = add_date("st_5", "至：", "sle_dateend", "cb_3", today);
}

uo_xp_editmask* FilterBar::add_date(const QString& label_name, const QString& label,
                                    const QString& name, const QString& button_name, QDate day) {
    auto* caption = make<QLabel>(label_name, label);
    auto* box = new uo_xp_editmask(name, day);
    caption->setBuddy(box);
    caption->setIndent(6);
    const auto pick = [box] {
        if (const std::optional<QDate> chosen = w_calendar::ask(box->of_gettext()))
            box->setText(day_text(*chosen));
    };
    auto* calendar = new uo_xpbutton(button_name, "", "date.ico", pick, "选择日期");
    press_on_f2(box, calendar);
    add(caption);
    add(box);
    add(calendar);
    return box;
}

void FilterBar::add_buttons(u_dw* grid) {
    add(new uo_xpbutton("cb_1", "查询(&Q)", "find.ico", search_));
    auto* cb_4 =
        new uo_xpbutton("cb_4", "高级查询(&Q)", "findhigh.ico", [grid] { gf_set_query(*grid); });
    cb_4->setShortcut({}); // a key that two buttons share would press neither
    add(cb_4);
}

std::vector<Condition> FilterBar::date_conditions(const QString& column) const {
    std::vector<Condition> conditions;
    if (const QString day = sle_datestart->of_gettext(); !day.isEmpty())
        conditions.push_back(from_day(column, day));
    if (const QString day = sle_dateend->of_gettext(); !day.isEmpty())
        conditions.push_back(until_day(column, day));
    return conditions;
}

std::vector<Condition> name_conditions(const QString& column, const uo_xp_textbox& box) {
    const QString text = box.trimmed_text();
    return text.isEmpty() ? std::vector<Condition>() : std::vector{contains(column, text)};
}

} // namespace tallora
