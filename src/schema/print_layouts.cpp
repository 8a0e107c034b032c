/*
 * Builds the definitions of two printed documents, a purchase receipt and a delivery note, from
 * one shared set of texts. definition_for() fills the placeholders from shorthands and from one
 * side's table, which yields the query, the label clause and the layout text. d_buyinprint() and
 * d_saleprint() each do this once, and built_in() parses the finished text against the rows. The
 * layout objects refer to the query's columns by name, so a renamed field has to be changed in
 * both places.
 */
#include "schema/print_layouts.h"

namespace tallora {
namespace {

// What sets a receipt apart from a delivery note. Each stands in the texts below as {name}.
using Differences = std::vector<std::pair<QString, QString>>;

// Both tables need the same keys, since a placeholder without a match stays in the text. The
// label_box keeps the label right of the title, which ends at 1006 + 923 = 1929, and above the
// partner's line at y=196: here it ends at y=160, on the delivery note at 180.
const Differences receipt{{"name", "d_buyinprint"},
                          {"title", "采购进货单"},
                          {"side", "in"},
                          {"partner", "supplier"},
                          {"partner_caption", "供应商"},
                          {"date_caption", "进货日期"},
                          {"number_caption", "进货单号"},
                          {"paid_caption", "已付金额"},
                          {"form_caption", "进货単"},
                          {"label_box", R"(x="2226" y="24" height="136" width="677")"}};

const Differences delivery_note{{"name", "d_saleprint"},
                                {"title", "销售出库单"},
                                {"side", "out"},
                                {"partner", "customer"},
                                {"partner_caption", "客户"},
                                {"date_caption", "销日期"},
                                {"number_caption", "销售单号"},
                                {"paid_caption", "已收金额"},
                                {"form_caption", "销售单"},
                                {"label_box", R"(x="1998" y="48" height="132" width="672")"}};

// The inner join gives no row for a document without lines; the left join keeps the lines when the
// partner has been deleted and leaves its columns null. The document holds the partner as text and
// the id is an integer, which SQLite compares as numbers, so '7' finds id 7.
constexpr auto tables = "{side}_kc"
                        " join {side}_product on {side}_product.{side}_id = {side}_kc.{side}_id"
                        " left join {partner} on {partner}.id = {side}_kc.{side}_{partner}";

struct Field {
    // Has the form table.column. The dot becomes an underscore to give the name that the layout
    // objects use: {side}_kc.{side}_id ends as in_kc_in_id or out_kc_out_id.
    const char* source;
    const char* caption = "";
    Type type = Type::text;
    Format format = Format::general;
};

// Only columns that both sides have can stand here, because each entry is filled for both
// documents. The customer's rank and the p_cost and p_profit of a sale's lines have no counterpart
// in the purchase tables, and the receipt's query would fail on them.
constexpr Field fields[] = {
    {"{side}_kc.{side}_id", "单号"},
    {"{side}_kc.{side}_{partner}"},
    {"{side}_kc.{side}_date", "日期", Type::date},
    {"{side}_kc.{side}_keyman", "制单人"},
    {"{side}_kc.{side}_total", "合计金额", Type::decimal, Format::money},
    {"{side}_kc.{side}_get", "{paid_caption}", Type::decimal, Format::money},
    {"{side}_kc.{side}_qk", "本单欠款", Type::decimal, Format::money},
    {"{side}_kc.{side}_content", "单据备注"},
    {"{side}_kc.{side}_flag"},
    {"{side}_product.id", "", Type::integer},
    {"{side}_product.{side}_id"},
    {"{side}_product.p_name", "商品名称"},
    {"{side}_product.p_int", "单位"},
    {"{side}_product.p_qty", "数量", Type::decimal, Format::quantity},
    {"{side}_product.p_price", "单价", Type::decimal, Format::money},
    {"{side}_product.p_total", "金额", Type::decimal, Format::money},
    {"{side}_product.p_content", "商品备注"},
    {"{partner}.id", "", Type::integer},
    {"{partner}.name", "{partner_caption}名称"},
    {"{partner}.person", "联系人"},
    {"{partner}.phone", "电话"},
    {"{partner}.fax", "传真"},
    {"{partner}.mobile", "手机"},
    {"{partner}.qq", "QQ"},
    {"{partner}.email", "邮箱"},
    {"{partner}.address", "地址"},
    {"{partner}.startmoney", "期初欠款", Type::decimal, Format::money},
    {"{partner}.endmoney", "累计欠款", Type::decimal, Format::money},
    {"{partner}.content", "{partner_caption}备注"}};

constexpr auto header_label = R"~(text(band=header alignment="2"
    text="Tallora(免费店铺管理软件){web_address}" border="0" color="33554432" {label_box}
    html.valueishtml="0" name=t_vantrel visible="1" font.face="Arial" font.height="-9"
    font.weight="400" font.family="2" font.pitch="2" font.charset="0" background.mode="1"
    background.color="553648127" ))~";

// The table has to fit its bands: captions run from y=396 to 468, between the rules at 384 and
// 480, and cells from 4 to 88, above the rule at 92. The ~ delimiter is needed because getrow() is
// followed by a quote, which would end a plain raw string.
constexpr auto objects = R"~(
header(height=480) detail(height=92) footer(height=376)

text(band=header name=text_4 text="{title}" x=1006 y=8 width=923 height=132 alignment=2
     font.height=-20 font.weight=700)
text(band=header name=text_2 text="{partner_caption}：" x=32 y=196 width=224 height=80 alignment=1)
column(band=header name={partner}_name x=256 y=196 width=760 height=80)
text(band=header name=text_1 text="{date_caption}：" x=1030 y=196 width=290 height=80 alignment=1)
column(band=header name={side}_kc_{side}_date x=1320 y=196 width=475 height=80)
text(band=header name=text_3 text="{number_caption}：" x=2416 y=196 width=290 height=80 alignment=1)
column(band=header name={side}_kc_{side}_id x=2706 y=196 width=563 height=80)
text(band=header name=text_12 text="电话：" x=32 y=284 width=224 height=80 alignment=1)
column(band=header name={partner}_phone x=256 y=284 width=760 height=80)
text(band=header name=text_14 text="地址：" x=1030 y=284 width=290 height=80 alignment=1)
column(band=header name={partner}_address x=1320 y=284 width=1140 height=80)
text(band=header name=text_25 text="联系人：" x=2470 y=284 width=236 height=80 alignment=1)
column(band=header name={partner}_person x=2706 y=284 width=563 height=80)

text(name=text_18 text="No." x=40 width=103 {caption})
text(name=text_5 text="商   品   名   称" x=165 width=1165 {caption})
text(name=text_6 text="单位" x=1358 width=293 {caption})
text(name=text_7 text="数  量" x=1678 width=379 {caption})
text(name=text_8 text="单  价" x=2085 width=342 {caption})
text(name=text_9 text="  金  额" x=2455 width=370 {caption})
text(name=text_17 text="备 注" x=2853 width=402 {caption})
line(band=header x1=32 y1=384 x2=3269 y2=384)
line(band=header x1=32 y1=480 x2=3269 y2=480)

compute(name=compute_3 expression="getrow()" x=40 width=103 alignment=2 {cell})
column(name={side}_product_p_name x=165 width=1165 {cell})
column(name={side}_product_p_int x=1358 width=293 {cell})
column(name={side}_product_p_qty x=1678 width=379 format="{quantity_mask}" {figure})
column(name={side}_product_p_price x=2085 width=342 format="{money_mask}" {figure})
column(name={side}_product_p_total x=2455 width=370 format="{money_mask}" {figure})
column(name={side}_product_p_content x=2853 width=402 {cell})
line(band=detail x1=32 y1=92 x2=3269 y2=92)

text(band=footer name=t_1 text="合计应付：" x=32 y=10 width=280 height=80)
compute(band=footer name=compute_2 x=312 y=10 width=1100 height=80
        expression="f_get_amount(sum({side}_product_p_total for all))")
text(band=footer name=text_28 text="本页小计：" x=1431 y=10 width=280 height=80)
compute(band=footer name=compute_1 x=1711 y=10 width=700 height=80 format="{money_mask}"
        expression="cumulativesum({side}_product_p_total for page)")
compute(band=footer name=compute_6 x=2569 y=10 width=700 height=80 alignment=1
        expression="'当前第' + page() + ' 页，共 ' + pagecount()+'页'")
line(band=footer x1=32 y1=100 x2=3269 y2=100)
text(band=footer name=t_3 text="备注：" x=32 y=108 width=170 height=104)
column(band=footer name={side}_kc_{side}_content x=202 y=108 width=3067 height=104)
text(band=footer name=text_19 text="{partner_caption}(签字)：" x=32 y=216 width=439 height=72
     font.height=-10)
text(band=footer name=text_23 text="送货人：" x=1431 y=216 width=306 height=72 font.height=-10)
text(band=footer name=text_21 text="制单：" x=2470 y=216 width=236 height=72 alignment=1
     font.height=-10)
column(band=footer name={side}_kc_{side}_keyman x=2706 y=216 width=563 height=72)
text(band=footer name=text_22 x=32 y=304 width=3145 height=64
     text="{form_caption}一式三联，存根联（白色）、供应联（黄色）结算联（红色）")
)~";

// What both sides have in common, in the same form.
const Differences shorthands{
    {"web_address", web_address},
    {"caption", "band=header y=396 height=72 alignment=2 font.height=-10"},
    {"figure", R"~({cell} alignment=1 visible="if(isnull( {side}_product_p_name ),0,1)")~"},
    {"cell", "band=detail y=4 height=84"},
    {"money_mask", money_format},
    {"quantity_mask", quantity_format}};

// The rules between the table's columns, through the captions and every row.
QString upright_rules() {
    QString rules;
    // Each inner rule stands in the gap between two cells, such as 1344 between the name, which
    // ends at 165 + 1165 = 1330, and the unit, which starts at 1358. Moving a cell means moving
    // its rules. The two parts end at 480 and 92, the heights of their bands, so that they join
    // into one line.
    for (const int x : {32, 151, 1344, 1664, 2071, 2441, 2839, 3269})
        rules += QString("line(band=header x1=%1 y1=384 x2=%1 y2=480)"
                         "line(band=detail x1=%1 y1=0 x2=%1 y2=92)")
                     .arg(x);
    return rules;
}

PrintDefinition definition_for(const Differences& side) {
    const auto filled = [&](QString text) {
        // The order matters. The entry for figure holds {cell} and {side}, so it must be replaced
        // before cell, and shorthands before the side's table. {figure} first becomes "{cell}
        // alignment=1 ...", then "band=detail y=4 height=84 alignment=1 ...", and last its
        // {side}_product_p_name becomes in_product_p_name.
        for (const Differences* table : {&shorthands, &side})
            for (const auto& [name, value] : *table)
                text.replace('{' + name + '}', value);
        return text;
    };
    GridDefinition rows{.name = filled("{name}"),
                        .title = filled("{title}"),
                        .from = filled(tables),
                        .where = filled("{side}_kc.{side}_id = ?")};
    for (const Field& field : fields)
        rows.columns.push_back({.name = filled(field.source).replace('.', '_'),
                                .source = filled(field.source),
                                .type = field.type,
                                .caption = filled(field.caption),
                                .format = field.format});
    // simplified() turns each line break and indent of the raw string into one space, which makes
    // the clause a single line.
    const QString label = filled(header_label).simplified();
    const QString text = filled(objects) + upright_rules() + label + R"(htmltable(border="1" ))";
    // Gives in_product_id or out_product_id, the automatic key of the lines, and not
    // in_product_in_id, which is the document's number and the same in each row.
    return {rows, filled("{side}_product_id"), label, text};
}

} // namespace

// Parses the text afresh on each call, so every caller gets a Layout object of its own.
Layout PrintDefinition::built_in() const {
    return parse_layout(layout_text, rows);
}

// Built on the first call and kept for the rest of the run, so callers may hold the reference. The
// tables above are themselves set up at program start, so the first call must not come from
// another file's static initialiser.
const PrintDefinition& d_buyinprint() {
    static const PrintDefinition definition = definition_for(receipt);
    return definition;
}

const PrintDefinition& d_saleprint() {
    static const PrintDefinition definition = definition_for(delivery_note);
    return definition;
}

// Has the same object name as a definition's label but sits in the detail band at a fixed place,
// so one text serves both kinds of document.
QString preview_label() {
    return QString(R"~(text(name=t_vantrel visible="1" pointer="" tag="" band=detail )~"
                   R"~(font.face="Arial" font.height="-9" font.italic="0" font.strikethrough="0" )~"
                   R"~(font.weight="400" font.underline="0" font.escapement="0" )~"
                   R"~(background.mode="1" background.color="536870912" color="33554432" )~"
                   R"~(alignment="0" border="0" x="608" y="192" height="60" width="905" )~"
                   R"~(text="Tallora(免费库存管理软件)%1" html.link=""  html.linkArgs="" )~"
                   R"~(html.linkTarget="" ))~")
        .arg(web_address);
}

} // namespace tallora
