#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/spreadsheet/reading.h"
#include "platform/spreadsheet/records.h"
#include "platform/spreadsheet/xls_writer.h"
#include "support/shop.h"
#include "support/timing.h"

namespace tallora {
namespace {

class Import : public Shop {
protected:
    void on_sheet(const QString& key, const std::function<void()>& work) {
        script.dialog("w_import", [&](QWidget* opened) {
            dialog = opened;
            auto* tabs = find<uo_qmvts_container>(dialog, "u_tabstrip");
            sheet = tabs->of_find_item(key);
            tabs->setCurrentWidget(sheet);
            grid = find<u_dw>(sheet, "dw_1");
            work();
        });
        open("数据导入");
    }

    void load(const QString& text, const QString& refusal = {}) {
        script.file("Select File", write("rows.txt", to_gbk(text)));
        if (!refusal.isEmpty())
            script.message("文件无效", refusal);
        tool(sheet, "TXT导入");
    }

    void check(const QString& message, const QString& title = {}) {
        script.message(message, "", title);
        tool(sheet, "检查数据");
    }

    void check_and_save() {
        check("总共有重复的数【0】", "数据库和现在表格中的数据比较");
        script.message("导入成功", "", "OK");
        tool(sheet, "保存");
        EXPECT_EQ(tools_on(sheet), saved);
    }

    void remove_row(int row) {
        script.menu("删除");
        right_click_cell(grid, row, 0);
    }

    static constexpr auto unchecked = "EXCEL导入 TXT导入 检查数据 清除 导出";
    static constexpr auto saved = "EXCEL导入 TXT导入 清除 导出";
    QWidget* dialog = nullptr;
    QWidget* sheet = nullptr;
    u_dw* grid = nullptr;
};

TEST_F(Import, StoresEachFieldInItsColumn) {
    on_sheet("商品资料", [&] {
        load("茶\t饮料\t盒\t1\t2\t3\t1,000\t5\t6\t注\t57\t1\tsurplus\r\n\r\n水");
        check_and_save();
        EXPECT_EQ(grid->rows.row_count(), 0);
        // Rows loaded after a save wait for the import to be opened anew.
        load("茶");
        EXPECT_EQ(tools_on(sheet), saved);
    });
    EXPECT_EQ(sql("select * from product"),
              "57|茶|饮料|盒|1|2|3|1000|5|6|注; 58|水|-|-|-|-|-|-|-|-|-");

    on_sheet("客户资料", [&] {
        script.file(
            "选择XLS",
            write("rows.xls", "captions\n甲\t人\t批发价\t1\t2\t3\t4\t5\t址\t100\t注\t9\t57\n乙"));
        tool(sheet, "EXCEL导入");
        check_and_save();
    });
    EXPECT_EQ(sql("select * from customer"),
              "1|甲|人|1|2|3|4|5|址|100|100|注|批发价; 2|乙|-|-|-|-|-|-|-|-|-|-|-");

    on_sheet("供应商资料", [&] {
        load("甲\t人\t1\t2\t3\t4\t5\t址\t100\t注\t9\t57");
        check_and_save();
    });
    EXPECT_EQ(sql("select * from supplier"), "57|甲|人|1|2|3|4|5|址|100|100|注");
}

// A product is stored as its form would store it: its prices, stock value and stock to the places
// that the settings give, rounded half away from zero, and the cost as it came; where only the
// stock value is missing, it is the stock at its cost.
TEST_F(Import, AProductIsStoredToThePlacesThatItShows) {
    const struct {
        int money_places, qty_places;
        const char* prices_stock_cost_value;
        QString stored;
    } cases[] = {
        {2, 2, "3.14159\t5.555\t4.4444\t1.23456", "3.14|5.56|4.44|1.23|-|-"},
        {2, 2, "\t\t\t2\t\t10.005", "-|-|-|2|-|10.01"},
        {2, 2, "\t\t\t2.005\t1.5", "-|-|-|2.01|1.5|3.02"},
        {2, 2, "\t\t\t3\t0.3333", "-|-|-|3|0.3333|1"},
        {2, 2, "\t\t\t\t1.5", "-|-|-|-|1.5|-"},
        {2, 2, "\t\t\t4", "-|-|-|4|-|-"},
        {2, 3, "1.2345\t\t\t1.2345", "1.23|-|-|1.235|-|-"},
        {2, 3, "\t\t\t3\t1.665", "-|-|-|3|1.665|5"},
        {0, 0, "\t\t\t3\t\t10.5", "-|-|-|3|-|11"},
        {0, 1, "\t\t\t2.5\t1.5", "-|-|-|2.5|1.5|4"},
    };
    for (const auto& test : cases) {
        sql(QString("delete from product; update config set pricenum = %1, qtynum = %2")
                .arg(test.money_places)
                .arg(test.qty_places));
        restart();
        on_sheet("商品资料", [&] {
            load(QString("茶\t\t\t") + test.prices_stock_cost_value);
            check_and_save();
        });
        EXPECT_EQ(sql("select p_inprice, p_outprice, p_vipprice, p_qty, p_price, p_total "
                      "from product"),
                  test.stored)
            << test.prices_stock_cost_value;
    }
}

// Stock on its side of zero holds a stock value; a value beside none, or beside stock on the other
// side, would cost no sale anything and go into the cost of the next receipt. Such a row is named
// at the check, and at the save, and nothing is stored until it is mended.
TEST_F(Import, AStockValueThatNoStockHoldsIsRefused) {
    const struct {
        bool first; // the refused row, or the one after 茶
        const char* stock_cost_value;
        QString refusal;
    } cases[] = {
        {false, "\t\t10", "没有库存数量，总金额却不是0"},
        {false, "0\t\t10", "没有库存数量，总金额却不是0"},
        {false, "0.004\t2\t-0.01", "没有库存数量，总金额却不是0"}, // a stock of 0.00
        {false, "5\t\t-3", "总金额与库存数量一正一负"},
        {true, "-5\t1\t10", "总金额与库存数量一正一负"},
    };
    const auto rows = [](bool first, const char* stock_cost_value) {
        return QString(first ? "" : "茶\n") + "扳手\t\t\t1.5\t\t\t" + stock_cost_value;
    };
    on_sheet("商品资料", [&] {
        for (const auto& test : cases) {
            const QString row = test.first ? "1" : "2";
            tool(sheet, "清除");
            load(rows(test.first, test.stock_cost_value));
            script.message("总金额要与库存数量同为正数或同为负数",
                           "第【" + row + "】行【扳手】：" + test.refusal, "总金额不对");
            tool(sheet, "检查数据");
            EXPECT_EQ(highlighted(grid), row);
            EXPECT_EQ(tools_on(sheet), unchecked);
        }
        // Should a row reach the save unchecked, the save refuses it as the check does.
        item(sheet, "保存")->setEnabled(true);
        script.message("保存失败", "第【1】行【扳手】：总金额与库存数量一正一负", "error");
        tool(sheet, "保存");
        EXPECT_EQ(grid->rows.row_count(), 1);
        EXPECT_EQ(sql("select count(*) from product"), "0");

        // A value that comes to 0 at the places of money is none.
        tool(sheet, "清除");
        load(rows(false, "-5\t\t-10.004") + "\n水\t\t\t\t\t\t0\t2\n冰\t\t\t\t\t\t\t\t0" +
             "\n盐\t\t\t\t\t\t\t\t0.004\n糖\t\t\t\t\t\t5\t\t-0.004");
        check_and_save();
    });
    EXPECT_EQ(sql("select p_name, p_qty, p_price, p_total from product"),
              "茶|-|-|-; 扳手|-5|-|-10; 水|0|2|0; 冰|-|-|0; 盐|-|-|0; 糖|5|-|0");
}

TEST_F(Import, AFieldThatDoesNotFitKeepsTheWholeFileOut) {
    on_sheet("商品资料", [&] {
        load("first");
        load("good\n\nbad\t\t\t1,5", "第3行第4列");
        load("good\t" + QString(51, u'长'), "第1行第2列");
        load("good\n" + QString(10, u'\t') + "0", "第2行第11列【编号】：编号必须大于0");
        load("good" + QString(10, u'\t') + "6901234567890", "第1行第11列【编号】：不是有效的整数");
        script.file("Select File", "");
        tool(sheet, "TXT导入");
        EXPECT_EQ(column_of(grid, 0), "first");
    });
    on_sheet("供应商资料",
             [&] { load(QString("甲") + QString(11, u'\t') + "-3", "第1行第12列【编号】"); });
}

TEST_F(Import, AnExportLoadsBackAsTheSameRows) {
    const std::pair<QString, QString> sheets[] = {
        {"商品资料",
         "茶\t饮料\t盒\t1.125\t6.666667\t2.345\t1,000\t0.001\t500\t注\n水\t\t\t\t\t\t-2"},
        {"客户资料", "甲\t人\t批发价\t0571888\t\t13800138000\t\t\t址\t100.25\t注\n乙"},
        {"供应商资料", "甲\t人\t057188\t\t\t\t\t址\t-5\n乙"}};
    for (const auto& [key, text] : sheets) {
        on_sheet(key, [&] {
            const auto values = [&] {
                QStringList rows;
                for (int row = 1; row <= grid->rows.row_count(); ++row)
                    for (int column = 0; column < int(grid->definition().columns.size()); ++column)
                        rows << grid->rows.get(row, column).text();
                return rows.join('|');
            };
            load(text);
            const QString loaded = values();
            const QString path = folder.filePath(key + ".xls");
            script.file("请选择文件", path);
            tool(sheet, "导出");
            script.file("选择XLS", path);
            tool(sheet, "EXCEL导入");
            EXPECT_EQ(values(), loaded) << key.toStdString();
        });
    }
    // The sheet shows the stored figures, which the grid shows to its own places.
    QStringList shown;
    read_workbook(folder.filePath("商品资料.xls"),
                  [&](int, const QStringList& fields) { shown << fields.join('|'); });
    EXPECT_EQ(shown[1], "茶|饮料|盒|1.125|6.666667|2.345|1,000.00|0.001|500.00|注");
}

// A text column takes what the cell shows; a number column its number, to the places shown.
TEST_F(Import, AWorkbookCellComesInAsItShowsAndANumberWithItsSign) {
    const auto money = [](const QString& format) {
        return XlsWriter::Column{.number_format = format, .is_number = true};
    };
    XlsWriter book({{},
                    money("yyyy-mm-dd"),
                    {},
                    money(R"("¥"#,##0.00)"),
                    money("0.00"),
                    money("0%"),
                    money("0;[Red]0"),
                    money("#,##0.00;[Red]#,##0.00"),
                    {},
                    money("00000000000")});
    const auto number = [](const char16_t* text) { return Value(Decimal::parse(text)); };
    book.add_row({QString("茶"),
                  number(u"45366"),
                  QString("盒"),
                  number(u"12.5"),
                  number(u"12.345"),
                  number(u"0.5"),
                  number(u"-3"),
                  number(u"-500"),
                  {},
                  number(u"5718888888")});
    const QString path = write("formats.xls", book.finish());
    on_sheet("商品资料", [&] {
        script.file("选择XLS", path);
        tool(sheet, "EXCEL导入");
        QStringList values;
        for (int column = 0; column < 10; ++column)
            values << grid->rows.get(1, column).text();
        EXPECT_EQ(values.join('|'), "茶|2024-03-15|盒|12.5|12.35|0.5|-3|-500||05718888888");
    });
}

// As a spreadsheet saves what its cells show, and with the end mark that DOS put after the text.
TEST_F(Import, ATextFileSavedFromASpreadsheetComesInAsTheWorkbookWould) {
    on_sheet("商品资料", [&] {
        load("茶\t\t\t￥25.00\t¥25\t1,234.50\t15%\t(5.00)\t-5.00\r\n\x1A");
        QStringList values;
        for (int column = 3; column < 9; ++column)
            values << grid->rows.get(1, column).text();
        EXPECT_EQ(values.join('|'), "25|25|1234.5|0.15|-5|-5");
    });
}

// Only the active sheet is read. The program's own export of more rows than a sheet holds goes on
// in a second sheet, which loading it back names; a sheet that gives no rows says so.
TEST_F(Import, AWorkbookSaysWhatItDidNotLoad) {
    XlsWriter many({{"商品名称/规格"}});
    for (int row = 1; row <= 65'536; ++row)
        many.add_row({QString("货%1").arg(row)});
    const QString captions_alone = write("captions.xls", XlsWriter({{"商品名称/规格"}}).finish());
    const QString path = write("many.xls", many.finish());
    on_sheet("商品资料", [&] {
        script.file("选择XLS", path);
        script.message("只读入了当前工作表",
                       "读入了当前工作表“工作表1”，没有读入同样有数据的“工作表2”", "提示");
        tool(sheet, "EXCEL导入");
        EXPECT_EQ(grid->rows.row_count(), 65'535);

        script.file("选择XLS", captions_alone);
        script.message("当前工作表没有数据", "“工作表1”除第一行的标题外是空的", "错误提示");
        tool(sheet, "EXCEL导入");
        script.file("选择XLS", TESTS_DIR "/platform/spreadsheet/fixtures/sheets_xlwt.xls");
        script.message("当前工作表没有数据", "数据在“货”");
        tool(sheet, "EXCEL导入");
        EXPECT_EQ(grid->rows.row_count(), 0);
    });
}

// However many other sheets hold rows, the clerk is told of the first few and how many there are,
// in about the time that reading the file takes.
TEST_F(Import, ManySheetsAreToldInTheTimeThatTheirFileReads) {
    const QByteArray small = numbers_sheet(5); // a header, and a row
    std::vector<qsizetype> places;
    for (qsizetype sheet = 0; sheet < 50'000; ++sheet)
        places.push_back(sheet * small.size());
    const QString path = write("sheets.xls", listing(places, small.repeated(50'000)));
    const double reading = fastest_of_two([&] {
        read_workbook(
            path, [](int, const QStringList&) {}, {},
            [](const QString&, int line, const QStringList&) { return line > 1; });
    });
    on_sheet("商品资料", [&] {
        const double importing = fastest_of_two([&] {
            script.file("选择XLS", path);
            script.message("只读入了当前工作表",
                           "读入了当前工作表“S0”，没有读入同样有数据的“S1”、“S2”、“S3”等49999个"
                           "工作表：每次只导入当前工作表",
                           "提示");
            tool(sheet, "EXCEL导入");
        });
        EXPECT_LT(importing, 3 * reading + 0.2);
        EXPECT_EQ(grid->rows.row_count(), 1);
    });
}

TEST_F(Import, TheCheckFindsEmptyThenRepeatedThenStoredNames) {
    sql("insert into supplier (name) values ('B'), ('B'), ('a'), (null)");
    on_sheet("供应商资料", [&] {
        check("没有数据", "ERROR");
        load("A\nB\n \tx\nB\nA\nA ");
        check("错误行在【3】行，请检查编号是否正确", "会员卡号不能为空");
        EXPECT_EQ(highlighted(grid), "3");
        remove_row(3);
        check("本表第【1】行与【4】行重复", "本表重复");
        remove_row(4);
        remove_row(3);
        check("总共有重复的数【2】");
        EXPECT_TRUE(!grid->is_red(1, 0) && grid->is_red(2, 0) && !grid->is_red(2, 1));
        EXPECT_EQ(tools_on(sheet), unchecked);

        sql("delete from supplier");
        check("总共有重复的数【0】");
        EXPECT_FALSE(grid->is_red(2, 0));
    });
}

// The database would refuse the save for each of them.
TEST_F(Import, TheCheckFindsAnIdThatIsTakenOrRepeated) {
    sql("insert into product (id, p_name) values (57, '旧茶');"
        "insert into supplier (id, name) values (57, '老供应商')");
    const QString ids = QString(10, u'\t');
    on_sheet("商品资料", [&] {
        load("茶" + ids + "57\n水" + ids + "58\n冰" + ids + "58\n果" + ids + "59");
        script.message("编号已被使用", "第【1】行的编号【57】已被“旧茶”使用", "编号重复");
        tool(sheet, "检查数据");
        remove_row(1);
        script.message("本表中有重复的编号", "第【1】行与第【2】行的编号都是【58】");
        tool(sheet, "检查数据");
        EXPECT_EQ(tools_on(sheet), unchecked);

        // Another copy of the program may store one after the check.
        remove_row(2);
        check("总共有重复的数【0】");
        sql("insert into product (id, p_name) values (59, '别的')");
        script.message("保存失败", "第【2】行的编号【59】已被“别的”使用，请重新检查数据");
        tool(sheet, "保存");
    });
    EXPECT_EQ(sql("select id, p_name from product order by id"), "57|旧茶; 59|别的");

    on_sheet("供应商资料", [&] {
        load("新" + QString(11, u'\t') + "57");
        script.message("编号已被使用", "第【1】行的编号【57】已被“老供应商”使用");
        tool(sheet, "检查数据");
    });
    on_sheet("客户资料", [&] { // whose file never gives the id
        load("新" + QString(12, u'\t') + "57");
        check("总共有重复的数【0】");
    });
}

TEST_F(Import, NothingUncheckedCanBeSaved) {
    on_sheet("客户资料", [&] {
        load("甲");
        check("总共有重复的数【0】");
        EXPECT_EQ(tools_on(sheet), "TXT导入 检查数据 保存 清除 导出");
        load("乙");
        EXPECT_EQ(tools_on(sheet), unchecked);

        check("总共有重复的数【0】");
        sql("insert into customer (name) values ('乙')");
        script.message("保存失败", "乙", "error");
        tool(sheet, "保存");
        sql("alter table customer rename to gone");
        check("检查数据失败");
        EXPECT_EQ(tools_on(sheet), unchecked);
    });
    EXPECT_EQ(sql("select name from gone"), "乙");
}

TEST_F(Import, TheTemplateFolderHoldsAWorkbookForEachSheetAndIsShown) {
    // The desktop's opener, found first on the path: it notes what it is to open, and fails with
    // the code that it is given, as it does where no file manager is installed.
    const QString asked = folder.filePath("asked");
    const auto open_templates = [&](int code) {
        write("xdg-open",
              QString("#!/bin/sh\necho \"$1\" >%1\nexit %2\n").arg(asked).arg(code).toUtf8());
        QFile(folder.filePath("xdg-open")).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        QFile::remove(asked);
        script.dialog("w_import", [&](QWidget* opened) {
            const auto* tabs = find<uo_qmvts_container>(opened, "u_tabstrip");
            EXPECT_EQ(tabs->tabText(tabs->currentIndex()), "商品资料")
                << "the first sheet is in front";
            if (code != 0)
                script.message("无法打开文件管理器", "导入模板在 " + gs_path + "数据导入模板");
            click(opened, "cb_1");
            QTRY_VERIFY(QFile::exists(asked) && script.is_done());
        });
        open("数据导入");
    };
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(folder.path()) + ":" + path);
    open_templates(0);
    // Of the templates, only those missing are made again: one that the clerk filled is kept.
    const QString templates = gs_path + "数据导入模板";
    XlsWriter filled({{"商品名称"}});
    filled.add_row({QString("茶")});
    f_filewrite(filled.finish(), templates + "/商品资料表.xls");
    QFile::remove(templates + "/客户资料表.xls");
    open_templates(3);
    qputenv("PATH", path);

    EXPECT_EQ(QString::fromUtf8(read_file(asked, 1000)).trimmed(), templates);
    EXPECT_EQ(QDir(templates).entryList(QDir::Files).size(), 3);
    EXPECT_EQ(read_with_xlrd(templates + "/商品资料表.xls"), R"([[["商品名称"], ["茶"]]])");
    EXPECT_EQ(
        read_with_xlrd(templates + "/客户资料表.xls"),
        R"([[["客户名称", "联系人", "价格等级", "电话", "传真", "手机", "QQ", "Email", "地址", "期初欠款", "备注"]]])");
}

} // namespace
} // namespace tallora
