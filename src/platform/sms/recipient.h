#pragma once

#include "platform/core/error.h"

#include <QRegularExpression>

namespace tallora {

// Throws Error unless `number` is 5 to 20 digits, with a + before them if it is international.
inline void check_recipient(const QString& number) {
    if (!QRegularExpression(R"(\A\+?[0-9]{5,20}\z)").match(number).hasMatch())
        throw Error("收信人不是有效的手机号码");
}

} // namespace tallora
