/*
 * Computes the names, prices and quantities of a shop from plain numbers, so that a caller can
 * work out what the shop holds without a query. scattered() turns a number into an index,
 * product() and product_on() build on it, and build_shop() writes the results through
 * add_catalogue(), add_partners() and add_documents() in one transaction. Stock comes from
 * product() alone; the documents do not change it.
 */
#include "big_shop.h"

#include "ledger/side.h"
#include "platform/spreadsheet/xls_writer.h"
#include "schema/catalogue_grids.h"
#include "schema/tables.h"

namespace tallora {
namespace {

QStringList words(const QString& text) {
    return text.split(' ');
}

// Each group is followed by its categories.
const QList<QStringList> category_groups{
    words("粮油 大米 面粉 花生油 挂面 杂粮"), words("调味品 酱油 陈醋 料酒 辣椒酱 火锅底料"),
    words("酒水饮料 白酒 啤酒 绿茶 果汁 矿泉水"), words("日用百货 洗衣液 牙膏 抽纸 香皂 洗发水")};
const QStringList brands = words("青禾 金穗 山泉 福满家 老街坊 东湖 绿野 红日 百味园 春雨 丰年");
const QStringList grades = words("特级 精选 家庭装 经典 实惠装 优质 礼盒装");
const QStringList units = words("袋 瓶 箱 盒 桶 包 件");
const QStringList towns = words("城东 城西 南关 北苑 新华 解放路 滨江 开发区 和平");
const QStringList people = words("王建国 李秀英 张伟 刘芳 陈志强 杨丽 赵军");

// Scatters consecutive numbers, so that neither names nor lines come in the order of an index.
int scattered(int number, int count) {
    // The constant makes the product unsigned, so it wraps round instead of overflowing. The
    // result lies in 0 to count - 1, and count must be above 0.
    quint64 bits = number * 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 31) * 0xBF58476D1CE4E5B9;
    return (bits >> 32) % count;
}

QString pick(const QStringList& list, int number) {
    return list[scattered(number, list.size())];
}

void add_catalogue(const Database& shop) {
    Statement category = shop.prepare("insert into Product_Sort values (null, ?, ?)");
    // The first word of a group is stored under top_level, the others under that first word: 大米
    // gets 粮油 as its parent.
    for (const QStringList& group : category_groups)
        for (const QString& name : group)
            category.bind({name, name == group[0] ? top_level : group[0]}).execute();
    for (const QString& unit : units)
        shop.execute("insert into pds_int values (null, ?)", {unit});
    Statement insert = shop.prepare("insert into product values (null, ?,?,?,?,?,?,?,?,?,?)");
    for (int number = 1; number <= product_count; ++number)
        insert.bind(product(number)).execute();
}

void add_partners(const Database& shop, const Side& side) {
    // Documents name their partner by a number from partner_on(), 1 to 2,000, so the table must
    // start out empty and count its ids from 1.
    Statement insert =
        shop.prepare("insert into " + side.tables.partners +
                     " (name, person, mobile, address, startmoney, endmoney) values (?,?,?,?,0,0)");
    // The number makes each name unique, since towns and brands give only 9 × 11 pairs.
    const QString name = side.goods_come_in ? "%1%2商贸有限公司%3部" : "%1%2超市%3号店";
    for (int number = 1; number <= partner_count; ++number)
        insert
            .bind({name.arg(pick(towns, number), pick(brands, number)).arg(number),
                   pick(people, number), QString::number(13'800'000'000 + number),
                   pick(towns, number) + QString("大街%1号").arg(number)})
            .execute();
}

void add_documents(const Database& shop, const Side& side, int days) {
    Statement header =
        shop.prepare("insert into " + side.tables.headers + " values (?1,?2,?3,?4,?5,?5,0,?6,'1')");
    // A sales line has two more columns than a purchase line, its cost and profit. The values
    // appended further down must match.
    Statement line =
        shop.prepare("insert into " + side.tables.lines + " values (null,?,?,?,?,?,?,?" +
                     (side.goods_come_in ? ")" : ",?,?)"));
    for (int document = 1; document <= document_count; ++document) {
        // Spreads the documents evenly, the newest last: document 50,000 is 1 day old, document 1
        // is 1 + 182,496,350 / 50,000 = 3,650. For 30 days the last 411 are kept. Skipped ones
        // still use up their number, so a document is the same in both shops.
        const int age = 1 + (document_count - document) * ten_years / document_count;
        if (age > days)
            continue;
        const QString number =
            side.number_prefix + QString::number(document).rightJustified(8, '0');
        Decimal total;
        for (int row = 1; row <= lines_per_document; ++row) {
            const Values goods = product_on(document, row);
            const Decimal qty = 1 + scattered(document + row, 24);
            // Purchases are priced at the cost, sales at the cost plus 5. Both must be numbers in
            // product(), as the amounts are used unchecked.
            const Decimal price = *goods[side.goods_come_in ? 3 : 4].amount();
            const Decimal cost = qty * *goods[3].amount();
            Values values{number, goods[0], goods[2], qty, price, qty * price, goods[9]};
            if (!side.goods_come_in)
                values.insert(values.end(), {cost, qty * price - cost});
            line.bind(values).execute();
            total += qty * price;
        }
        // Follows the lines because it stores their sum.
        header
            .bind({number, days_ago(age) + " 00:00:00", QString::number(partner_on(document)),
                   pick(people, document), total, document % 4 == 0 ? "送货上门" : Value()})
            .execute();
    }
    // The counter stands at 50,000 even where fewer documents were written, so the next number is
    // the same in every shop.
    shop.execute("insert into running_number values (?, ?)", {side.kind, document_count});
}

} // namespace

QString days_ago(int days) {
    // Fixed at the first call, so a run that passes midnight still looks for the dates it stored.
    static const QDate today = QDate::currentDate();
    return today.addDays(-days).toString(Qt::ISODate);
}

Values product(int number) {
    const QString category = category_groups[number % 4][1 + scattered(number, 5)];
    const QString name = pick(brands, number) + pick(grades, number) + category +
                         QString(" %1g A%2").arg(50 + 50 * scattered(number, 19)).arg(number);
    // Between 2.00 and 91.99, as scattered() gives 0 to 8,999 here.
    const Decimal cost = Decimal(200 + scattered(number, 9000)) / 100;
    const Decimal qty = scattered(number, 301);
    // Other code reads these by position: 0 name, 2 unit, 3 cost, 4 sale price, 9 remark. A new
    // value in between would shift them, in the floors too.
    return {name,
            category,
            pick(units, number),
            cost,
            cost + 5,
            cost + 3,
            qty,
            cost,
            qty * cost,
            number % 10 == 0 ? "促销" : Value()};
}

int partner_on(int document) {
    return 1 + scattered(document, partner_count);
}

Values product_on(int document, int line) {
    // Gives each line its own input: document 1 uses 6 to 10, document 2 uses 11 to 15. Two lines
    // can still get the same product.
    return product(1 + scattered(document * lines_per_document + line, product_count));
}

Database build_shop(const QString& path, int days) {
    const Database shop = open_shop(path);
    // One commit for everything, since a commit per row would wait for the disk each time.
    Transaction transaction(shop);
    add_catalogue(shop);
    for (const Side& side : {purchases, sales}) {
        add_partners(shop, side);
        add_documents(shop, side, days);
    }
    transaction.commit();
    return shop;
}

std::vector<Values> new_products() {
    std::vector<Values> products;
    // Numbers 50,001 to 100,000. Each name ends in its number, so none matches a product in the
    // shop.
    for (int number = 1; number <= product_count; ++number)
        products.push_back(product(product_count + number));
    return products;
}

QByteArray as_workbook(const std::vector<Values>& products) {
    std::vector<XlsWriter::Column> columns;
    // Captions come from d_product and values from product(), so both must keep the same order.
    for (const Column& column : d_product.columns)
        columns.push_back({.caption = column.caption, .is_number = column.type == Type::decimal});
    XlsWriter workbook(columns);
    for (const Values& row : products)
        workbook.add_row(row);
    return workbook.finish();
}

} // namespace tallora
