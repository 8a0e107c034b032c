#include "platform/grid/table_view.h"
#include "platform/grid/totals_row.h"
#include "support/printers.h"

#include <QApplication>
#include <QTemporaryFile>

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

} // namespace
} // namespace tallora
