#pragma once

#include "support/shop.h"

namespace tallora {

// What a test must know of a side to work its windows.
struct Trade {
    QString prefix, partners, number, list, entry, report;
    int empty_lines;
};

inline void PrintTo(const Trade& trade, std::ostream* out) {
    *out << trade.partners.toStdString();
}

inline const Trade buying{"in", "supplier", "CJ", "进货管理", "采购进货单", "采购进货报表", 1};
inline const Trade selling{"out", "customer", "XS", "销售管理", "销售出库单", "销售出库报表", 50};
inline const auto both_sides = testing::Values(buying, selling);

// A shop with two partners and three products that cost the same on either side.
class Trading : public Shop, public testing::WithParamInterface<Trade> {
protected:
    Trading() {
        on_side("insert into WHO (name, endmoney) values ('甲', $100), ('乙', null);"
                "insert into product (p_name, p_int, p_inprice, p_outprice, p_sort) values"
                " ('绿茶', '盒', $2.5, $2.5, '茶'), ('红茶 XL', '袋', $4, $4, '茶'), ('水', '瓶', "
                "$1, $1, '水');"
                "insert into Product_Sort (lvname, lvprt) values ('茶', '顶级'), ('水', '顶级')");
    }

    // sql(), with "X_" for the side's prefix and "WHO" for its partners.
    QString on_side(QString statements) const {
        return sql(statements.replace("X_", side.prefix + "_").replace("WHO", side.partners));
    }

    // Starts a document for 甲 with at least that many lines, and puts the cursor on the first.
    void start_document(int line_count = 1) {
        tool(open(side.list), "添加");
        entry = front_sheet();
        lines = find<u_dw>(entry, "dw_2");
        press(Qt::Key_Down);
        type("\n\n\n\n\n");
        while (lines->rows.row_count() < line_count) {
            script.menu("新增行");
            right_click_cell(lines, 1, "p_name");
        }
    }

    void save() {
        script.message("保存成功");
        tool(entry, "保存");
    }

    const Trade& side = GetParam();
    QWidget* entry = nullptr;
    u_dw* lines = nullptr;
};

} // namespace tallora
