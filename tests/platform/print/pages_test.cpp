#include "platform/core/error.h"
#include "platform/core/files.h"
#include "platform/print/drawing.h"
#include "platform/print/page_view.h"
#include "samples.h"
#include "support/ink.h"
#include "support/pdf.h"

#include <QApplication>
#include <QPrinter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace tallora {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

std::vector<std::string> read(const Printout& printout) {
    return read_pdf(to_pdf(printout, printout.paper));
}

Printout note(const PrintDefinition& kind, int lines, int fill, int rows_per_page) {
    return layout_printout(kind.built_in(), note_rows(kind, lines, fill), two_places, rows_per_page,
                           "note");
}

TEST(Note, EveryPageHasTheParticularsItsSubtotalAndTheTotal) {
    for (const auto& [kind, partner] :
         {std::pair(&d_buyinprint(), "供应商"), {&d_saleprint(), "客户"}}) {
        const auto pages = read(note(*kind, 23, 7, 10));
        EXPECT_THAT(pages, testing::Each(
                               AllOf(HasSubstr(kind->rows.title.toStdString()),
                                     HasSubstr(web_address), HasSubstr(partner + std::string(":")),
                                     HasSubstr(partner + std::string("(签字):")),
                                     HasSubstr("日期:2024-03-05"), Not(HasSubstr("00:00")),
                                     HasSubstr("单号:DH20240305001"), HasSubstr("贰仟柒佰陆拾元整"),
                                     HasSubstr("备注:月底结清"), HasSubstr("制单:张三"))));
        EXPECT_THAT(pages,
                    ElementsAre(HasSubstr("小计:550.00当前第1页,共3页"),
                                HasSubstr("小计:1,550.00当前第2页,共3页"),
                                AllOf(HasSubstr("小计:660.00当前第3页,共3页"),
                                      HasSubstr("23商品23箱2.5092.00230.0024252627282930合"))));
    }
}

// Each label of the particulars stands right before its value, and the maker's label keeps clear
// of the title by at least one of the title's characters.
TEST(Note, ItsLabelsStandBeforeTheirValuesAndTheMakersClearOfTheTitle) {
    // Where the ink of a text on one line begins and ends.
    const auto ink = [](const LayoutObject& text) {
        const double width = std::min<double>(text_width(text.text, text.style), text.box.width());
        const Qt::AlignmentFlag alignment = text.style.alignment;
        const double left = alignment == Qt::AlignRight ? text.box.left() + text.box.width() - width
                            : alignment == Qt::AlignHCenter ? text.box.center().x() - width / 2
                                                            : text.box.left();
        return std::pair(left, left + width);
    };
    for (const PrintDefinition* kind : {&d_buyinprint(), &d_saleprint()}) {
        const Layout layout = kind->built_in();
        const std::vector<LayoutObject>& objects = layout.objects;
        int labels = 0;
        for (const LayoutObject& label : objects) {
            if (label.band != Band::header || !label.text.endsWith(u'：'))
                continue;
            ++labels;
            int value = Layout::most_units;
            for (const LayoutObject& object : objects)
                if (object.kind == LayoutObject::Kind::column && object.band == Band::header &&
                    object.box.top() == label.box.top() && object.box.left() > label.box.left())
                    value = std::min(value, object.box.left());
            EXPECT_NEAR(ink(label).second, value, 1) << label.text.toStdString();
        }
        EXPECT_EQ(labels, 6);
        const LayoutObject& title = named(layout, "text_4");
        EXPECT_GE(ink(named(layout, "t_vantrel")).first - ink(title).second,
                  text_width("单", title.style))
            << kind->rows.title.toStdString();
    }
}

TEST(Note, BreaksAfterTheGivenRowsOrWhereThePaperEnds) {
    const QPageLayout slip(QPageSize(QSizeF(100, 20), QPageSize::Millimeter), {}, {});
    const struct {
        int lines, rows_per_page;
        QPageLayout paper;
        int pages;
    } cases[] = {{0, 10, a4_paper(), 1}, {20, 10, a4_paper(), 2}, {21, 10, a4_paper(), 3},
                 {40, 0, a4_paper(), 1}, {44, 0, a4_paper(), 2},  {100, 100, a4_paper(), 3},
                 {3, 10, slip, 3}};
    for (const auto& [lines, rows_per_page, paper, pages] : cases)
        EXPECT_EQ(note(d_saleprint(), lines, 0, rows_per_page).paginate(paper)->count(), pages)
            << lines << " at " << rows_per_page;

    EXPECT_THAT(read(note(d_saleprint(), 0, 0, 10)), ElementsAre(HasSubstr("应付:本页小计:当前")));
    // The paper holds fewer than 60 rows: the fill rows stop with the first page.
    EXPECT_THAT(read(note(d_saleprint(), 3, 57, 60)), ElementsAre(HasSubstr("DH20240305001")));
}

// Rules part the captions and each line, and eight uprights part the columns through them.
TEST(Note, ItsTableIsRuledIntoCells) {
    const QImage page = picture_of(note(d_saleprint(), 3, 0, 0), 2);
    const auto dark_in = [&](const QRect& part) {
        int dark = 0;
        for (int y = part.top(); y <= part.bottom(); ++y)
            for (int x = part.left(); x <= part.right(); ++x)
                dark += is_dark(page.pixel(x, y));
        return dark;
    };
    // Where a rule begins, for each line of pixels that holds one.
    const auto rules_where = [](int count, const std::function<bool(int)>& ruled) {
        std::vector<int> rules;
        for (int at = 0; at < count; ++at)
            if (ruled(at) && (at == 0 || !ruled(at - 1)))
                rules.push_back(at);
        return rules;
    };
    const std::vector<int> across = rules_where(page.height(), [&](int y) {
        return dark_in({0, y, page.width(), 1}) > page.width() * 9 / 10;
    });
    // Over and under the captions, under each line, and over the footer.
    ASSERT_EQ(across.size(), 6u);
    for (int row = 0; row < 4; ++row) {
        const QRect between(0, across[row] + 2, 1, across[row + 1] - across[row] - 3);
        EXPECT_EQ(rules_where(
                      page.width(),
                      [&](int x) { return dark_in(between.translated(x, 0)) == between.height(); })
                      .size(),
                  8u)
            << "row " << row;
    }
}

// The rules of the built-in layout reach as far left as right.
TEST(Note, StandsInTheMiddleOfWiderPaper) {
    Printout printout = note(d_buyinprint(), 3, 0, 0);
    printout.paper = a4_paper(QPageLayout::Landscape);
    const QImage page = picture_of(printout, 1);
    const QRect ink = ink_in(page, page.rect());
    EXPECT_NEAR(ink.left(), page.width() - 1 - ink.right(), 2);
}

TEST(Note, AFailingExpressionShowsWhyAndTheRestPrints) {
    const Layout layout = receipt_layout(R"~(compute(expression="6 / (getrow() - 1)"))~");
    EXPECT_THAT(read(layout_printout(layout, note_rows(d_buyinprint(), 2), two_places, 0, "")),
                ElementsAre("除数不能为06"));
}

TEST(Drawing, TextStaysInItsBox) {
    const QRect box(100, 100, 300, 84);
    for (const QString& text : {QString("长").repeated(255), QString("-9,223,372,036,854.775807"),
                                QString("W").repeated(90), QString("一\n二\n三\n四")}) {
        QImage picture(500, 300, QImage::Format_RGB32);
        picture.fill(Qt::white);
        const QImage blank = picture.copy();
        QPainter painter(&picture);
        draw_text(painter, box, text, {.alignment = Qt::AlignRight});
        EXPECT_FALSE(picture == blank);
        painter.fillRect(box.adjusted(-1, -1, 1, 1), Qt::white);
        EXPECT_TRUE(picture == blank) << text.toStdString();
    }
}

// A text prints at its full size where it fits, and wraps only between words and figures. A box
// is split into equal parts, one a line, to find the ink of each.
TEST(Drawing, EachLineInksItsOwnWidth) {
    const struct {
        QString text;
        QSize box;
        QStringList lines;
    } cases[] = {{"合计金额", {400, 64}, {"合计金额"}},
                 {"合计数额 1234567890", {400, 130}, {"合计数额", "1234567890"}}};
    for (const auto& [text, box, lines] : cases) {
        QImage picture(box, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        draw_text(painter, QRect({}, box), text, {});
        const int part = box.height() / int(lines.size());
        for (int line = 0; line < lines.size(); ++line) {
            const double width = text_width(lines[line], {});
            EXPECT_NEAR(ink_in(picture, {0, line * part, box.width(), part}).width(), width,
                        width / 10)
                << lines[line].toStdString();
        }
    }
}

TEST(List, EveryPageHasTheShownColumnsAndTheTotals) {
    GridDefinition definition{
        .name = "d_printed",
        .title = "清单",
        .columns = {{.name = "id"},
                    {.name = "name", .caption = "名称"},
                    {.name = "note", .caption = "说明", .width = 2000},
                    {.name = "amount",
                     .type = Type::decimal,
                     .caption = "数额",
                     .width = 20,
                     .format = Format::money,
                     .total = Format::money}},
        .total_label_column = "name",
        .is_red = [](const RowStore& rows, int row) { return rows.text(row, "id") == "red"; }};
    const Database database;
    Grid grid(definition, {database, "#,##0.00"});
    for (int row = 1; row <= 60; ++row) {
        grid.rows.insert_rows();
        grid.rows.set(row, "id", row == 2 ? "red" : "unseen");
        grid.rows.set(row, "name", "货");
        grid.rows.set(row, "amount", 1234567.5_d);
    }
    EXPECT_EQ(grid_printout(grid).paper.orientation(), QPageLayout::Landscape);
    EXPECT_THAT(read(grid_printout(grid)).at(0), HasSubstr("说明数额1货1,234,567.502货"));

    grid.save_settings({{3, "货款", 20}, {1, "名称", 100}, {2, "说明", 2000, false}});
    grid.of_setdw();
    EXPECT_EQ(grid_printout(grid).paper.orientation(), QPageLayout::Portrait);
    EXPECT_THAT(read(grid_printout(grid)),
                ElementsAre(AllOf(HasSubstr("清单货款名称11,234,567.50货2"),
                                  EndsWith("货合计:74,074,050.00第1页,共2页")),
                            AllOf(HasSubstr("清单货款名称"),
                                  EndsWith("601,234,567.50货合计:74,074,050.00第2页,共2页"))));

    // Of the rows, only the red one prints red. The rules across the page part the captions, each
    // of the 44 rows that it holds, and the totals, whose sums print red as well.
    const QImage page = picture_of(grid_printout(grid), 2);
    std::vector<int> rules;
    for (int y = 0; y < page.height(); ++y)
        if (ink_in(page, {0, y, page.width(), 1}).width() > page.width() * 9 / 10 &&
            (rules.empty() || y > rules.back() + 1))
            rules.push_back(y);
    ASSERT_EQ(rules.size(), 47u);
    const auto red_between = [&](int first, int last) {
        return ink_in(page, {0, rules[first], page.width(), rules[last] - rules[first]}, is_red);
    };
    EXPECT_FALSE(red_between(2, 3).isEmpty());
    EXPECT_EQ(red_between(1, 45), red_between(2, 3));

    // One row more than a page holds, and then as many as it holds: no page of only the title, the
    // captions and the totals follows.
    for (const auto& [rows, pages] : {std::pair(45, 2u), {44, 1u}}) {
        while (grid.rows.row_count() > rows)
            grid.rows.delete_row(rows + 1);
        const auto printed = read(grid_printout(grid));
        EXPECT_EQ(printed.size(), pages) << rows;
        EXPECT_THAT(printed.back(), EndsWith(QString("共%1页").arg(pages).toStdString()));
    }
}

TEST(Printer, TakesItsRangeOfPagesAndReportsFailure) {
    const QTemporaryDir folder;
    const Printout printout = note(d_buyinprint(), 4, 0, 1);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(folder.filePath("note.pdf"));
    printer.setPageSize(QPageSize(QPageSize::A5));
    printer.setFromTo(3, 9);
    print(printout, printer);
    EXPECT_THAT(read_pdf(read_file(printer.outputFileName(), 1 << 24)),
                ElementsAre(HasSubstr("第3页,共4页"), HasSubstr("第4页,共4页")));
    printer.setPageOrder(QPrinter::LastPageFirst);
    print(printout, printer);
    EXPECT_THAT(read_pdf(read_file(printer.outputFileName(), 1 << 24)),
                ElementsAre(HasSubstr("第4页,共4页"), HasSubstr("第3页,共4页")));

    printer.setFromTo(5, 9);
    EXPECT_THROW(print(printout, printer), Error);
    printer.setFromTo(1, 1);
    printer.setOutputFileName(folder.filePath("missing/note.pdf"));
    EXPECT_THROW(print(printout, printer), Error);
}

TEST(PageView, TurnsPagesAndZooms) {
    PageView view;
    view.resize(700, 400);
    view.show();
    const QSignalSpy changes(&view, &PageView::page_changed);
    view.show_printout(note(d_saleprint(), 3, 0, 1), a4_paper());
    EXPECT_EQ(view.page_count(), 3);
    for (const auto& [key, page] : {std::pair{Qt::Key_PageUp, 1},
                                    {Qt::Key_PageDown, 2},
                                    {Qt::Key_PageDown, 3},
                                    {Qt::Key_PageDown, 3}}) {
        QTest::keyClick(&view, key);
        EXPECT_EQ(view.page(), page);
    }
    EXPECT_EQ(changes.size(), 3);

    const auto page_after_wheel = [&](int turn) {
        QWheelEvent event({}, {}, {}, {0, turn}, {}, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &event);
        return view.page();
    };
    EXPECT_EQ(page_after_wheel(120), 2);
    EXPECT_EQ(page_after_wheel(120), 2) << "it scrolls up from the page's foot first";
    EXPECT_EQ(page_after_wheel(-120), 2);
    EXPECT_EQ(page_after_wheel(-120), 3);
    EXPECT_EQ(view.verticalScrollBar()->value(), 0) << "a page opens at its top";
    view.set_page(1);
    EXPECT_EQ(page_after_wheel(120), 1);
    EXPECT_EQ(view.verticalScrollBar()->value(), 0) << "the first page has nothing above it";

    // Another printout, also at page 1, is shown and told of.
    const QImage shown = on_screen(view.viewport());
    const qsizetype told = changes.size();
    view.show_printout(note(d_buyinprint(), 3, 0, 1), a4_paper());
    EXPECT_EQ(changes.size(), told + 1);
    EXPECT_TRUE(on_screen(view.viewport()) != shown) << "the first printout is still shown";

    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
    view.zoom_in();
    EXPECT_GT(view.horizontalScrollBar()->maximum(), 0);
}

// Its margins stand around it on the sheet, as on paper.
TEST(PageView, ShowsThePageAsItPrints) {
    PageView view;
    view.resize(700, 900);
    view.show();
    const Printout printout = note(d_saleprint(), 3, 0, 0);
    view.show_printout(printout, printout.paper);
    const QImage screen = on_screen(view.viewport());
    const QRect sheet =
        ink_in(screen, screen.rect(), [](QRgb pixel) { return pixel == qRgb(255, 255, 255); });
    const double pixels_per_point =
        sheet.width() / printout.paper.fullRect(QPageLayout::Point).width();
    const QImage paper = picture_of(printout, pixels_per_point);
    const QPointF margins =
        printout.paper.paintRect(QPageLayout::Point).topLeft() * pixels_per_point;
    const QRect ink = ink_in(screen, sheet);
    const QRect printed =
        ink_in(paper, paper.rect()).translated(sheet.topLeft() + margins.toPoint());
    EXPECT_NEAR(ink.left(), printed.left(), 2);
    EXPECT_NEAR(ink.top(), printed.top(), 2);
    EXPECT_NEAR(ink.right(), printed.right(), 2);
}

} // namespace
} // namespace tallora
