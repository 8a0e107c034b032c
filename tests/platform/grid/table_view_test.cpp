#include "platform/grid/table_view.h"
#include "platform/grid/totals_row.h"
#include "support/ink.h"
#include "support/printers.h"

#include <QApplication>
#include <QScrollBar>
#include <QTemporaryFile>
#include <QTest>

namespace tallora {
namespace {

const GridDefinition goods{
    .name = "goods",
    .from = "goods",
    .order_by = "rowid",
    .columns =
        {{.name = "name", .caption = "名称"},
         {.name = "unit", .caption = "单位"},
         {.name = "price", .type = Type::decimal, .caption = "单价", .format = Format::money},
         {.name = "qty", .type = Type::decimal, .caption = "数量", .total = Format::quantity},
         {.name = "amount",
          .type = Type::decimal,
          .caption = "金额",
          .format = Format::money,
          .total = Format::money},
         {.name = "note", .caption = "备注"}},
    .total_label_column = "unit",
};

enum { name, unit, price, qty, amount, note };

const QString long_name(40, u'茶');

// Ink in the colour of text, which red is not.
bool is_black(QRgb pixel) {
    return qGray(pixel) < 110 && !is_red(pixel);
}

// The settings that show these columns in this order, and give one of them a width of its own.
std::vector<ColumnSetting> in_order(const std::vector<int>& shown, int wide = -1, int width = 0) {
    std::vector<int> columns = shown;
    for (int column = name; column <= note; ++column)
        if (std::ranges::find(shown, column) == shown.end())
            columns.push_back(column);
    std::vector<ColumnSetting> settings;
    for (const int column : columns)
        settings.push_back({column, goods.columns[column].caption,
                            column == wide ? width : goods.columns[column].width,
                            std::ranges::find(shown, column) != shown.end()});
    return settings;
}

class Grids : public testing::Test {
protected:
    Grids() {
        file.open();
        database = Database(file.fileName());
        database.execute_script("create table goods (name, unit, price, qty, amount, note);"
                                "insert into goods values ('" +
                                long_name +
                                "', '箱', 1234567890000, 123456, 123456170029060000, null),"
                                " ('水', '瓶', -12500000, 2000000, -12500000, null)");
    }

    void set_up(const std::vector<ColumnSetting>& settings) {
        view.save_settings(settings);
        view.of_setdw();
    }

    // The texts that the view cuts short, in its cells and its totals.
    QStringList cut() const {
        QApplication::processEvents();
        const QAbstractItemModel& model = *view.model();
        const auto* totals = dynamic_cast<const TotalsRow*>(view.findChild<QWidget*>("totals"));
        QStringList cut;
        for (int section = 0; section < model.columnCount(); ++section) {
            const int room = view.columnWidth(section) - 1 - 2 * CellPainter::padding;
            QStringList texts{totals->text(section)};
            for (int row = 0; row < model.rowCount(); ++row)
                texts << model.index(row, section).data().toString();
            for (const QString& text : texts)
                if (view.fontMetrics().elidedText(text, Qt::ElideRight, room) != text)
                    cut << text;
        }
        return cut;
    }

    int width_of(int column) const { return view.columnWidth(view.model_section(column)); }

    TotalsRow* show_totals() {
        view.resize(900, 200);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        return dynamic_cast<TotalsRow*>(view.findChild<QWidget*>("totals"));
    }

    QTemporaryFile file;
    Database database;
    struct View : TableView {
        using TableView::TableView;
        int model_section(int column) const { return model_.section_of(column); }
    } view{goods, {database, "#,##0.00", "#,##0.00", [](const QString&, const QString&) {}}};
};

// A figure cut short would read as another number; a text may end in "…".
TEST_F(Grids, AFigureShowsWholeAndAColumnKeepsTheWidthItsUserGaveIt) {
    view.retrieve();
    EXPECT_EQ(view.model()->index(1, 0).data().toString(), "2") << "the rows count from 1";
    EXPECT_EQ(cut(), QStringList{long_name});
    EXPECT_EQ(width_of(unit), goods.columns[unit].width);

    set_up(in_order({name, unit, price, qty, amount, note}, price, 30));
    EXPECT_EQ(cut(), QStringList{long_name});
    EXPECT_EQ(view.settings()[price].width, 30) << "the settings offer the user's own width";
    EXPECT_EQ(view.shown_width(view.settings()[price]), width_of(price));
    set_up(in_order({name, unit, price, qty, amount, note}, qty, 30));
    EXPECT_EQ(cut(), QStringList{long_name}) << "0.123456 is no larger than 2, but wider";

    // Where the figures fit, the user's width stands again.
    set_up(in_order({name, unit, price, qty, amount, note}, price, 300));
    EXPECT_EQ(width_of(price), 300);
    database.execute("update goods set price = 1000000, amount = 1000000");
    set_up(in_order({name, unit, price, qty, amount, note}, price, 60));
    view.retrieve();
    EXPECT_EQ(width_of(price), 60);
    EXPECT_EQ(width_of(amount), goods.columns[amount].width);

    view.rows.set(2, "amount", -98765432101.5_d);
    EXPECT_EQ(cut(), QStringList{long_name});

    // A total a digit wider than its cells widens its column, where that is the last one too.
    set_up(in_order({name, unit, price, qty, amount}, amount, 30));
    view.rows.set(2, "amount", 999999999999_d);
    EXPECT_EQ(cut(), QStringList{long_name});
}

// "合计：" stands before the first total, in its own column where that is so.
TEST_F(Grids, TheTotalsLabelStandsBeforeTheFirstTotal) {
    const std::pair<std::vector<int>, QString> cases[] = {
        {{name, unit, price, qty, amount, note}, "单位"},
        {{name, unit, note, price, qty, amount}, "单位"},
        {{name, qty, unit, price, amount, note}, "名称"},
        {{name, price, qty, amount, note}, "单价"},
        {{amount, name, unit, price, qty, note}, "行号"},
        {{name, unit, price, note}, "单位"},
    };
    view.retrieve();
    for (const auto& [order, over] : cases) {
        set_up(in_order(order));
        QStringList labelled;
        if (view.total_text(-1) == Grid::total_label)
            labelled << "行号";
        for (const ColumnSetting& setting : view.shown_columns())
            if (view.total_text(setting.column) == Grid::total_label)
                labelled << setting.caption;
        EXPECT_EQ(labelled, QStringList(over)) << over.toStdString();
        EXPECT_EQ(cut(), QStringList{long_name});
    }
}

// What each section of the strip shows, from the row numbers on: "" where nothing, else the ink's
// colour and the side of the cell that it keeps to, as "red right" or "dark left".
QStringList painted(const QImage& strip, const QTableView& view) {
    QStringList sections;
    for (int section = 0; section < view.model()->columnCount(); ++section) {
        const QRect cell = QRect(view.columnViewportPosition(section), 1,
                                 view.columnWidth(section) - 1, strip.height() - 1) &
                           strip.rect();
        const QRect red = ink_in(strip, cell, is_red);
        const QRect dark = ink_in(strip, cell, is_black);
        const QRect ink = red | dark;
        if (ink.isEmpty()) {
            sections << QString();
            continue;
        }
        const int near = CellPainter::padding + 3;
        const QString colour = dark.isEmpty() ? "red" : red.isEmpty() ? "dark" : "both";
        const QString side = ink.left() - cell.left() <= near     ? "left"
                             : cell.right() - ink.right() <= near ? "right"
                                                                  : "middle";
        sections << colour + ' ' + side;
    }
    return sections;
}

// Sums red at the right of their cells, the label in the text's colour at the left, each under the
// column where the view shows it: moved, after the row numbers, or scrolled along.
TEST_F(Grids, EachTotalIsPaintedUnderItsOwnColumn) {
    const QString sum = "red right", label = "dark left";
    const struct {
        std::vector<int> order;
        int scrolled;
        QStringList sections;
    } cases[] = {
        {{name, unit, price, qty, amount, note}, 0, {"", "", label, "", sum, sum, ""}},
        {{amount, name, unit, price, qty, note}, 0, {label, sum, "", "", "", sum, ""}},
        {{name, unit, qty, amount, price, note}, 60, {"", "", label, sum, sum, "", ""}},
    };
    view.retrieve();
    TotalsRow* totals = show_totals();
    for (const auto& [order, scrolled, sections] : cases) {
        set_up(in_order(order));
        view.resize(scrolled ? 450 : 900, 200);
        QApplication::processEvents();
        view.horizontalScrollBar()->setValue(scrolled);
        EXPECT_EQ(painted(on_screen(totals), view), sections);
    }
}

// One cell changed, the strip on screen shows the new sum before anything else happens.
TEST_F(Grids, TheTotalsFollowACellAtOnce) {
    view.retrieve();
    TotalsRow* totals = show_totals();
    const QImage before = on_screen(totals);
    view.rows.set(2, "qty", 3_d);
    const QImage after = on_screen(totals);
    EXPECT_EQ(totals->text(view.model_section(qty)), "3.12");
    EXPECT_TRUE(after != before) << "the screen still shows 2.12";
    EXPECT_TRUE(after == totals->grab().toImage().convertToFormat(QImage::Format_RGB32))
        << "the screen shows other totals than the strip holds";
}

} // namespace
} // namespace tallora
