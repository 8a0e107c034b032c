#pragma once

#include "shell/dialog.h"

#include <QDate>

class QCalendarWidget;

namespace tallora {

class w_calendar final : public w_windows_ancestor {
public:
    // The day chosen, or none if the dialog was cancelled. Opens on `shown`, or on 1900-01-01 if
    // that is no date.
    static std::optional<QDate> ask(const QString& shown);

private:
    explicit w_calendar(QDate shown);

    QCalendarWidget* calendar_;
};

} // namespace tallora
