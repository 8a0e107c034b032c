#pragma once

#include "schema/document_tables.h"

namespace tallora {

// What the books do differently for goods that come in and goods that go out.
struct Side {
    const DocumentTables& tables;
    bool goods_come_in;
    const char* kind; // of its running numbers
    const char* number_prefix;
    const char* preset_price_rule;
    const char* latest_price_rule;
    const char* balance_failure;
    const char* unknown_name_message; // for a partner's name in a filter
    const char* partner_noun;
};

inline constexpr Side purchases{
    .tables = purchase_tables,
    .goods_come_in = true,
    .kind = "buyin",
    .number_prefix = "CJ",
    .preset_price_rule = "预设进价",
    .latest_price_rule = "最新进价",
    .balance_failure = "更新供应商欠款失败",
    .unknown_name_message = "供应商名称不正确",
    .partner_noun = "供应商",
};

inline constexpr Side sales{
    .tables = sales_tables,
    .goods_come_in = false,
    .kind = "sale",
    .number_prefix = "XS",
    .preset_price_rule = "预设售价",
    .latest_price_rule = "最新售价",
    .balance_failure = "更新客户欠款失败",
    .unknown_name_message = "会员名称不正确",
    .partner_noun = "客户",
};

} // namespace tallora
