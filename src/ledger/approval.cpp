#include "ledger/approval.h"

#include "ledger/document.h"
#include "platform/core/error.h"

namespace tallora {
namespace {

// In both, an empty figure counts as 0.
struct Line {
    qint64 id;
    QString name;
    Decimal qty;
    Decimal price;
    Decimal amount;
};

struct Stock {
    Decimal qty;
    Decimal unit_cost;
    Decimal value;
};

// Moving average: the new value over the new quantity. Stock without a positive value has no
// average worth keeping, so it takes the line's price. Throws if value is left on no quantity.
Stock receive(const Stock& stock, const Line& line) {
    const Decimal qty = stock.qty + line.qty;
    const Decimal value = stock.value + line.amount;
    if (value > 0 && qty == 0)
        throw Error("库存数量将为0而金额不为0，算不出成本单价");
    return {.qty = qty, .unit_cost = value > 0 ? value / qty : line.price, .value = value};
}

// Goods leave at the unit cost, whether or not there are that many.
Stock issue(const Stock& stock, const Line& line) {
    return {.qty = stock.qty - line.qty,
            .unit_cost = stock.unit_cost,
            .value = stock.value - stock.unit_cost * line.qty};
}

Decimal figure(const Statement& row, int column) {
    return row.amount(column).value_or(0);
}

std::vector<Line> read_lines(const Database& database, const Side& side, const QString& number) {
    Statement row = database.prepare(
        QString("select id, p_name, p_qty, p_price, p_total from %1 where %2 = ? order by id")
            .arg(side.tables.lines, side.tables.id),
        {number});
    std::vector<Line> lines;
    while (row.next())
        lines.push_back(
            {row.integer(0), row.text(1), figure(row, 2), figure(row, 3), figure(row, 4)});
    return lines;
}

// Returns the unit cost that each line found. A sale does not write it, so an empty one stays
// empty.
std::vector<Decimal> move_stock(const Database& database, const Side& side,
                                const std::vector<Line>& lines) {
    Statement read =
        database.prepare("select p_qty, p_price, p_total from product where p_name = ?");
    Statement write = database.prepare("update product set p_qty = ?, p_price = coalesce(?, "
                                       "p_price), p_total = ? where p_name = ?");
    std::vector<Decimal> unit_costs;
    for (const Line& line : lines) {
        try {
            if (!read.bind({line.name}).next())
                throw Error("商品资料中没有这个名称");
            const Stock before{figure(read, 0), figure(read, 1), figure(read, 2)};
            if (read.next())
                throw Error("商品资料中有多个同名商品");
            const Stock after = side.goods_come_in ? receive(before, line) : issue(before, line);
            const Value unit_cost = side.goods_come_in ? after.unit_cost : Value();
            write.bind({after.qty, unit_cost, after.value, line.name}).execute_on_one_row();
            unit_costs.push_back(before.unit_cost);
        } catch (const Error& error) {
            throw Error("【" + line.name + "】" + error.reason());
        }
    }
    return unit_costs;
}

void record_profits(const Database& database, const std::vector<Line>& lines,
                    const std::vector<Decimal>& unit_costs) {
    Statement write =
        database.prepare("update out_product set p_cost = ?, p_profit = ? where id = ?");
    for (size_t i = 0; i < lines.size(); ++i) {
        const Decimal cost = unit_costs[i] * lines[i].qty;
        write.bind({cost, lines[i].qty * lines[i].price - cost, lines[i].id}).execute_on_one_row();
    }
}

void raise_balance(const Database& database, const DocumentTables& tables, const QString& number) {
    Statement partner = database.prepare(
        QString("select id, endmoney, %1 from %2 join %3 on id = %4 where %5 = ?")
            .arg(tables.owed, tables.headers, tables.partners, tables.partner, tables.id),
        {number});
    if (!partner.next())
        throw Error("单据上的往来单位已不存在");
    database
        .prepare("update " + tables.partners + " set endmoney = ? where id = ?",
                 {figure(partner, 1) + figure(partner, 2), partner.integer(0)})
        .execute_on_one_row();
}

} // namespace

void approve_document(const Database& database, const Side& side, const QString& number) {
    const DocumentTables& tables = side.tables;
    Transaction transaction(database);
    require_unapproved(transaction, side, number);

    const std::vector<Line> lines = read_lines(database, side, number);
    const auto unit_costs =
        step("更新库存数量失败", [&] { return move_stock(database, side, lines); });
    step(side.balance_failure, [&] { raise_balance(database, tables, number); });
    database
        .prepare(QString("update %1 set %2 = '1' where %3 = ?")
                     .arg(tables.headers, tables.flag, tables.id),
                 {number})
        .execute_on_one_row();
    if (!side.goods_come_in)
        record_profits(database, lines, unit_costs);
    transaction.commit();
}

} // namespace tallora
