#include "ledger/approval.h"

#include "ledger/document.h"
#include "ledger/stock.h"
#include "platform/core/error.h"

#include <algorithm>

namespace tallora {
namespace {

Decimal figure(const Statement& row, int column) {
    return row.amount(column).value_or(0);
}

// As a document holds it, an empty figure as 0.
struct Line {
    qint64 id;
    QString name;
    Decimal qty;
    Decimal price;
    Decimal amount;
};

struct Stock {
    Decimal qty;
    Amount unit_cost; // empty for a product never received and given none
    Decimal value;
};

// Of a product read as "p_qty, p_price, p_total, p_inprice": what one of its goods costs, its unit
// cost or, where it has none, its preset purchase price, unless that is below 0.
Decimal cost_of_one(const Statement& product) {
    return product.amount(1).value_or(std::max(figure(product, 3), Decimal(0)));
}

// The stock as `product` holds it. Stock that came without a value, from the product form or an
// import, is worth its goods at `cost_each`, to `places`.
Stock standing(const Statement& product, Decimal cost_each, int places) {
    const Decimal qty = figure(product, 0);
    const Amount value = product.amount(2);
    return {.qty = qty,
            .unit_cost = product.amount(1),
            .value = value ? *value : *stock_value(qty, cost_each, places)};
}

int sign(Decimal number) {
    return (number > 0) - (number < 0);
}

// Moving average: the new value over the new quantity, wherever some stock is left and its value
// is not negative, so that the stock holds what it held plus what was paid, even where it was
// short. Otherwise goods that come in bring their price as the unit cost, unless it is negative,
// as do goods that go back where there is none, and goods that go back leave the cost as it was;
// the stock is valued at it, to `places`, as an amount is. Stock of none is worth nothing.
Stock receive(const Stock& stock, const Line& line, int places) {
    if (line.qty == 0)
        return stock;
    const Decimal qty = stock.qty + line.qty;
    const Decimal value = stock.value + line.amount;
    if (qty > 0 && value >= 0)
        return {.qty = qty, .unit_cost = value / qty, .value = value};
    const bool takes_price = line.price >= 0 && (line.qty > 0 || !stock.unit_cost);
    const Amount unit_cost = takes_price ? line.price : stock.unit_cost;
    return {.qty = qty,
            .unit_cost = unit_cost,
            .value = *stock_value(qty, unit_cost.value_or(0), places)};
}

// What a sale's line costs, in `places`. Where the line takes goods from stock that holds them, and
// a value on the same side of zero, it costs its share of that value, and the goods beyond the
// stock at cost; so roundings never pile up, and the line that takes the last of the stock costs
// all that is left of its value. Any other line costs its goods at cost, `cost_each` each.
Decimal line_cost(const Stock& stock, Decimal cost_each, const Line& line, int places) {
    const auto at_cost = [&](Decimal qty) { return *stock_value(qty, cost_each, places); };
    const int side = sign(stock.qty);
    if (side == 0 || sign(line.qty) != side || sign(stock.value) == -side)
        return at_cost(line.qty);
    if (sign(stock.qty - line.qty) != -side)
        return share(stock.value, line.qty, stock.qty, places);
    return stock.value + at_cost(line.qty - stock.qty);
}

// Goods leave at what their line costs, whether or not there are that many, and that cost is what
// the stock loses. Stock of none is worth nothing.
Stock issue(const Stock& stock, const Line& line, Decimal cost) {
    const Decimal qty = stock.qty - line.qty;
    return {.qty = qty, .unit_cost = stock.unit_cost, .value = qty == 0 ? 0 : stock.value - cost};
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

// Returns each line's cost, on a sale. A sale does not write the unit cost, so an empty one stays
// empty.
std::vector<Decimal> move_stock(const Database& database, const Side& side,
                                const std::vector<Line>& lines, int places) {
    Statement read =
        database.prepare("select p_qty, p_price, p_total, p_inprice from product where p_name = ?");
    Statement write = database.prepare("update product set p_qty = ?, p_price = coalesce(?, "
                                       "p_price), p_total = ? where p_name = ?");
    std::vector<Decimal> costs;
    for (const Line& line : lines) {
        try {
            if (!read.bind({line.name}).next())
                throw Error("商品资料中没有这个名称");
            const Decimal cost_each = cost_of_one(read);
            const Stock before = standing(read, cost_each, places);
            if (read.next())
                throw Error("商品资料中有多个同名商品");
            Stock after;
            if (side.goods_come_in) {
                after = receive(before, line, places);
            } else {
                costs.push_back(line_cost(before, cost_each, line, places));
                after = issue(before, line, costs.back());
            }
            const Value unit_cost = side.goods_come_in ? Value(after.unit_cost) : Value();
            write.bind({after.qty, unit_cost, after.value, line.name}).execute_on_one_row();
        } catch (const DatabaseError&) {
            // Only amounts are written, and no rule of the product table limits them: what the
            // engine refuses here is a fault of the file, not of this product.
            throw;
        } catch (const Error& error) {
            throw Error("【" + line.name + "】" + error.reason());
        }
    }
    return costs;
}

// A line's profit is its amount, as the note shows it, less its cost.
void record_profits(const Database& database, const std::vector<Line>& lines,
                    const std::vector<Decimal>& costs) {
    Statement write =
        database.prepare("update out_product set p_cost = ?, p_profit = ? where id = ?");
    for (size_t i = 0; i < lines.size(); ++i)
        write.bind({costs[i], lines[i].amount - costs[i], lines[i].id}).execute_on_one_row();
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

void approve_document(const Database& database, const Side& side, const QString& number,
                      int places) {
    const DocumentTables& tables = side.tables;
    Transaction transaction(database);
    require_unapproved(transaction, side, number);

    const std::vector<Line> lines = read_lines(database, side, number);
    const auto costs =
        step("更新库存数量失败", [&] { return move_stock(database, side, lines, places); });
    step(side.balance_failure, [&] { raise_balance(database, tables, number); });
    database
        .prepare(QString("update %1 set %2 = '1' where %3 = ?")
                     .arg(tables.headers, tables.flag, tables.id),
                 {number})
        .execute_on_one_row();
    if (!side.goods_come_in)
        record_profits(database, lines, costs);
    transaction.commit();
}

} // namespace tallora
