#include "platform/core/error.h"
#include "platform/core/text.h"
#include "samples.h"

#include <random>

namespace tallora {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// On row 3 of 5, with rows 2 to 4 on the page. In row n the amount is n and the name is empty.
Value evaluate(const QString& source) {
    const GridDefinition rows{.columns = {{.name = "amount"}, {.name = "name"}}};
    return parse_expression(source, rows)
        .evaluate({.cell = [](int row, int column) { return column ? Value() : Decimal(row); },
                   .sum = [](int, int a, int b) { return Decimal((a + b) * (b - a + 1) / 2); },
                   .row_count = 5,
                   .page = 2,
                   .page_count = 7,
                   .first_on_page = 2,
                   .last_on_page = 4,
                   .row = 3,
                   .last_reached = 3});
}

TEST(Expression, Evaluates) {
    const std::pair<QString, QString> cases[] = {
        {"10 - 2 - 3 * -(1 + .5) / 2", "10.25"},
        {"'第' + page() + \"/\" + PageCount() + name", "第2/7"},
        {"getrow() * AMOUNT", "9"},
        {"amount + name", ""},
        {"if(isnull( name ),0,1)", "0"},
        {"if(amount >= 3, 'yes', 1 / 0)", "yes"},
        {"(amount <> 3) + 2 * (10 > 9) + 4 * ('a' < 'b')", "6"},
        {"sum(amount for page)", "9"},
        {"cumulativesum(amount for page)", "5"},
        {"cumulativesum(amount)", "6"},
        {"f_get_amount(sum(amount for all))", "壹拾伍元整"}};
    for (const auto& [source, result] : cases)
        EXPECT_EQ(evaluate(source).text(), result) << source.toStdString();
    for (const char* source : {"", "1 +", "(1", "1 2", "'a", "if(1, 2)", "page(1)", "1 / 0",
                               "'a' * 2", "sum(sum(amount))", "sum(amount for group)"})
        EXPECT_THROW(evaluate(source), Error) << source;
}

TEST(Layout, ReadsWhatIsWrittenByHandAndWritesItBack) {
    const Layout read = parse_layout(R"~(my template;
        source(query="select ')' from x" column(name=none) kind=(a (b))) header(shade=1)
        TEXT ( Band = Header name="a b" wraps text="say ""hi""
(twice)" x=10.4 y="20" height=70 alignment=1 font.height=12 font.weight=600 font.italic=1 shade=(x=9))
        text(band=summary text="elsewhere") text(name=u font.underline=1)
        htmltable( border="1")
        line(name=rule x1=500 y1=91 x2=100 y2=90 visible="getrow() > 1"))~",
                                     d_buyinprint().rows);
    for (const Layout& layout : {read, parse_layout(write_layout(read), d_buyinprint().rows)}) {
        ASSERT_EQ(layout.objects.size(), 3u);
        const LayoutObject& text = named(layout, "a b");
        EXPECT_EQ(text.text, "say \"hi\"\n(twice)");
        EXPECT_EQ(text.box, QRect(10, 20, 600, 70));
        EXPECT_EQ(text.style.points, 12);
        EXPECT_EQ(text.style.alignment, Qt::AlignRight);
        EXPECT_TRUE(text.style.bold && text.style.italic && !text.style.underline);
        EXPECT_TRUE(named(layout, "u").style.underline && !named(layout, "u").style.italic);
        EXPECT_EQ(named(layout, "rule").box, QRect(100, 91, 400, 0));
        EXPECT_EQ(named(layout, "rule").visible.source(), "getrow() > 1");
        EXPECT_THAT(layout.heights, testing::ElementsAre(90, 91, 0));
    }
}

TEST(Layout, BuiltInOnesPrintTheSameAfterBeingStored) {
    for (const PrintDefinition* note : {&d_buyinprint(), &d_saleprint()}) {
        const auto picture = [&](const Layout& layout) {
            return picture_of(layout_printout(layout, note_rows(*note, 2, 1), two_places, 3, ""),
                              1);
        };
        const Layout stored =
            parse_layout(from_gbk(to_gbk(write_layout(note->built_in()))), note->rows);
        EXPECT_TRUE(picture(with_object(stored, note->label)) == picture(note->built_in()));
    }
}

TEST(Layout, SaysWhatIsWrongAndWhere) {
    const auto computed = [](const QString& source) {
        return "compute(expression=\"" + source + "\")" + marker;
    };
    const std::pair<QString, const char*> cases[] = {
        {"text(text=\"htmltable(border=\"\"1\"\" )\")", "缺少结束标记"},
        {"header(height=9)\n\ntext(x=1\ny=2", "第3行：缺少右括号"},
        {"\ntext(text=\"a)", "第2行：缺少后引号"},
        {"text())" + marker, "多了右括号"},
        {"column(name=customer_name)" + marker, "没有字段 customer_name"},
        {"detail(height=99999999999)" + marker, "height 应是"},
        {"text(x=nan)" + marker, "x 应是"},
        {"text(font.height=-5000)" + marker, "font.height 应是"},
        {computed("run('drop table in_kc')"), "没有函数 run"},
        {computed(QString("(").repeated(900)), "嵌套太深"},
        {computed(QString("-").repeated(900)), "嵌套太深"},
        {computed(QString("1+").repeated(100'000)), "太长"},
        {QString("a(").repeated(500'000), "缺少右括号"},
        {QString("line()").repeated(100'000) + marker, "对象超过"}};
    for (const auto& wrong : cases)
        EXPECT_THAT([&] { parse_layout(wrong.first, d_buyinprint().rows); },
                    ThrowsMessage<Error>(HasSubstr(wrong.second)));
}

// The label goes where a layout has none; one of the layout's own, as a user edited it, stays.
TEST(Layout, AddsAnObjectOnlyWhereNoneHasItsName) {
    const QString label = "Tallora(免费店铺管理软件)tallora.example";
    const QString own = "text(name=T_VANTREL band=footer text=\"本店电话 88886666\" visible=0 x=5 "
                        "y=6 width=70)";
    const std::tuple<QString, QString, Band, QRect> cases[] = {
        {"", label, Band::header, {2226, 24, 677, 136}},
        {own, "本店电话 88886666", Band::footer, {5, 6, 70, 64}}};
    for (const auto& [clauses, text, band, box] : cases) {
        const Layout layout =
            with_object(receipt_layout("header(height=400)" + clauses), d_buyinprint().label);
        ASSERT_EQ(layout.objects.size(), 1u);
        EXPECT_EQ(layout.objects[0].text, text);
        EXPECT_EQ(layout.objects[0].band, band);
        EXPECT_EQ(layout.objects[0].box, box);
        EXPECT_EQ(layout.objects[0].visible.holds({}), clauses.isEmpty());
    }
    EXPECT_EQ(with_object({}, preview_label()).objects.at(0).band, Band::detail);
}

TEST(Layout, ADamagedTemplateIsRefusedOrPrints) {
    const QByteArray whole = to_gbk(write_layout(d_buyinprint().built_in()));
    const RowStore rows = note_rows(d_buyinprint(), 2, 1);
    const QByteArrayList splinters{"(", ")", "\"", "=", "-", "0", "9", "99", "/0", "\xff", "\n"};
    std::mt19937 random(5);
    int printed = 0;
    constexpr int rounds = 400;
    for (int round = 0; round < rounds; ++round) {
        QByteArray bytes = round % 8 == 0 ? whole.first(random() % whole.size()) : whole;
        for (int damage = random() % 4; damage >= 0; --damage) {
            const qsizetype at = random() % (bytes.size() + 1);
            const qsizetype length = random() % 3;
            bytes.replace(at, std::min(length, bytes.size() - at),
                          round % 2 ? splinters[random() % splinters.size()]
                                    : QByteArray(1, char(random())));
        }
        std::optional<Layout> layout;
        try {
            layout = parse_layout(from_gbk(bytes), rows.definition());
        } catch (const Error&) {
            continue;
        }
        picture_of(layout_printout(*layout, rows, two_places, round % 3, ""), 0.25);
        const QString written = write_layout(*layout);
        EXPECT_EQ(write_layout(parse_layout(written, rows.definition())), written);
        ++printed;
    }
    EXPECT_GT(printed, rounds / 4);
    EXPECT_LT(printed, rounds * 7 / 8);
}

TEST(Layout, AnExtremeTemplatePrints) {
    const QString piled = "text(width=1 height=1 text=\"" + QString("字\n").repeated(500) + "\")";
    for (const QString& clauses :
         {QString(), "detail(height=1)" + piled.repeated(Layout::most_objects),
          QString("header(height=20000) footer(height=20000) detail(height=20000)"
                  "text(text=大 x=20000 width=20000 height=20000 font.height=200)")}) {
        const RowStore rows = note_rows(d_buyinprint(), 1, 3000);
        EXPECT_FALSE(
            picture_of(layout_printout(receipt_layout(clauses), rows, two_places, 0, ""), 1)
                .isNull());
    }
}

} // namespace
} // namespace tallora
