#include "ledger/pricing.h"

#include "platform/core/error.h"
#include "schema/partner_grids.h"

namespace tallora {
namespace {

Amount preset_price(const Pricing& pricing, const PresetPrices& presets) {
    if (pricing.side.goods_come_in)
        return presets.purchase;
    const bool wholesale = pricing.database.has_row(
        "select 1 from customer where id = ? and rank = ?", {pricing.partner, wholesale_rank});
    return wholesale ? presets.wholesale : presets.retail;
}

// The price on the partner's newest line for the product, approved or not; `otherwise` if there is
// no such line, the rule does not ask for it or the lines cannot be read. The clerk sees the price
// that the line takes, and may type another.
Amount latest_price(const Pricing& pricing, const QString& name, Amount otherwise) {
    if (pricing.rule != pricing.side.latest_price_rule)
        return otherwise;
    const DocumentTables& tables = pricing.side.tables;
    try {
        Statement line = pricing.database.prepare(
            QString("select p_price from %1 cross join %2 using (%3) where %4 = ? and p_name = ? "
                    "order by %5 desc, id desc limit 1")
                .arg(tables.headers, tables.lines, tables.id, tables.partner, tables.date),
            {pricing.partner, name});
        return line.next() ? line.amount(0) : otherwise;
    } catch (const Error&) {
        return otherwise;
    }
}

} // namespace

PricedProduct Pricing::of_typed(const QString& name) const {
    Statement product = database.prepare(
        "select p_int, p_inprice, p_outprice, p_vipprice from product where p_name = ?", {name});
    const bool known = product.next();
    if (!known && name != name.trimmed())
        return of_typed(name.trimmed());

    PricedProduct line{.name = name, .price = 0};
    if (known && !product.is_null(0))
        line.unit = product.text(0);
    if (rule != side.preset_price_rule && rule != side.latest_price_rule)
        return line;
    line.price = known ? of_picked(name, {product.amount(1), product.amount(2), product.amount(3)})
                       : latest_price(*this, name, 0);
    return line;
}

Amount Pricing::of_picked(const QString& name, const PresetPrices& presets) const {
    return latest_price(*this, name, preset_price(*this, presets));
}

} // namespace tallora
