/*
 * Asks for a day in a modal dialog and returns the calendar's selection once the dialog is
 * accepted. Text that doesn't parse as a day still opens it, on a fallback date.
 */
#include "shell/w_calendar.h"

#include "platform/core/text.h"

#include <QCalendarWidget>

namespace tallora {

std::optional<QDate> w_calendar::ask(const QString& shown) {
    const QDate day = parse_day(shown);
    w_calendar dialog(day.isValid() ? day : QDate(1900, 1, 1));
    if (dialog.exec() != Accepted)
        return std::nullopt;
    return dialog.calendar_->selectedDate();
}

w_calendar::w_calendar(QDate shown)
    : w_windows_ancestor("w_calendar", "选择日期"), calendar_(make<QCalendarWidget>("calendar")) {
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setFirstDayOfWeek(Qt::Monday);
    calendar_->setSelectedDate(shown);
    // A double click or Enter on a day accepts the dialog, just as the OK button does.
    connect(calendar_, &QCalendarWidget::activated, this, &QDialog::accept);
    body->addWidget(calendar_);
    // Only moves the selection; the user still has to confirm it.
    add_button("cb_today", "今天(&T)", "date.ico",
               [this] { calendar_->setSelectedDate(QDate::currentDate()); });
    add_button("cb_ok", "确定(&O)", "ok.ico", [this] { accept(); });
    add_close_button("cb_cancel", "取消(&C)");
    calendar_->setFocus();
}

} // namespace tallora
