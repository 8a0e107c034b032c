#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/print/design_canvas.h"
#include "support/pdf.h"
#include "support/trading.h"

#include <QListWidget>
#include <QMenuBar>

namespace tallora {
namespace {

using testing::AllOf, testing::Each, testing::ElementsAre, testing::HasSubstr, testing::Not;

class Printing : public Trading {
protected:
    // Document N1 for 甲, whose line n is 2.5 of 品n for n yuan.
    void store_lines(int count) {
        on_side(
            QString("delete from X_product; replace into X_kc (X_id, X_date, X_WHO) values"
                    " ('N1', datetime('now', 'localtime'), '1');"
                    "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1)"
                    " insert into X_product (X_id, p_name, p_qty, p_total)"
                    " select 'N1', '品' || i, $2.5, i * $1 from n")
                .arg(count));
    }

    void load() {
        click(open(side.list), "cb_1");
        tool(front_sheet(), "修改");
    }

    // Loads the document and prints it to a PDF file.
    std::vector<std::string> printed() {
        load();
        return print_shown();
    }

    // Prints the document that the entry sheet in front shows to a PDF file.
    std::vector<std::string> print_shown() { return print_to_pdf(front_sheet()); }

    // Prints what the template sheet previews to a PDF file.
    std::vector<std::string> previewed() { return print_to_pdf(open("打印模板设计")); }

    std::vector<std::string> print_to_pdf(QWidget* sheet) {
        const QString path = folder.filePath("note.pdf");
        script.dialog("w_dw_print_preview", [&](QWidget* preview) {
            script.file("保存文件", path);
            script.message("导出成功" + path);
            click(preview, "cb_pdf");
        });
        tool(sheet, "打印");
        return read_pdf(read_file(path, 1 << 24));
    }

    // Presses an item of the template sheet, with this side's document chosen.
    void templates(const QString& item) {
        const QWidget* sheet = open("打印模板设计");
        find<QListWidget>(sheet, "lb_1")->setCurrentRow(side.prefix == "in" ? 0 : 1);
        tool(sheet, item);
    }

    // Adds a text to this side's template in the designer.
    void design_with(const QString& text) {
        script.dialog("w_design", [&](QWidget* dialog) {
            click(dialog, "cb_add_text");
            fill(dialog, "sle_text", text);
            click(dialog, "cb_save");
        });
        templates("设计");
    }

    // The same, and prints the document in it.
    std::vector<std::string> designed_with(const QString& text) {
        design_with(text);
        return printed();
    }

    // Deletes the label from this side's template in the designer.
    void design_without_label() {
        script.dialog("w_design", [](QWidget* dialog) {
            auto* canvas = find<DesignCanvas>(dialog, "canvas");
            // Within the label of either side, and of nothing else.
            QTest::mouseClick(canvas, Qt::LeftButton, {},
                              canvas->pixel_of(Band::header, {2400, 100}));
            click(dialog, "cb_delete");
            click(dialog, "cb_save");
        });
        templates("设计");
    }

    void export_template(const QString& path) {
        script.file("保存文件", path);
        script.message("导出成功，请在需要时再导入");
        templates("导出");
    }

    void import_template(const QString& path,
                         const QString& answer = "导入成功，请重新打印测试效果") {
        script.file("选择文件", path);
        script.message(answer);
        templates("导入");
    }
};
INSTANTIATE_TEST_SUITE_P(Both, Printing, both_sides);

TEST_P(Printing, PagesAreFilledToTheirRowsAndNoFurther) {
    sql("update config set isprint = '1', printline = 10");
    restart();
    store_lines(23);
    const auto pages = printed();
    EXPECT_THAT(pages, Each(AllOf(HasSubstr("甲"), HasSubstr("贰佰柒拾陆元整"))));
    EXPECT_THAT(pages, ElementsAre(AllOf(HasSubstr("品12.501.00"), HasSubstr("小计:55.00")),
                                   HasSubstr("小计:155.00"),
                                   AllOf(HasSubstr("2930合"), HasSubstr("小计:66.00"))));

    store_lines(20);
    on_side("delete from WHO");
    EXPECT_THAT(printed(), ElementsAre(Not(HasSubstr("甲")), HasSubstr("品20")));

    // Where the paper holds fewer rows than were asked for, no page is made of fill rows alone.
    sql("update config set printline = 50");
    restart();
    EXPECT_EQ(printed().size(), 1u);
}

// With four places for money and three for quantities, and the lines changed by another copy of
// the program before this one approved them.
TEST_P(Printing, TheBuiltInLayoutPrintsTheFiguresAsTheSheetShowsThem) {
    sql("update config set pricenum = 4, qtynum = 3");
    restart();
    store_lines(1);
    on_side("update X_product set p_qty = $2, p_price = $2.3456, p_total = $4.6912;"
            "insert into product (p_name) values ('品1')");
    load();
    on_side("update X_product set p_qty = $9, p_total = $21.1104");
    script.message("审核成功");
    tool(front_sheet(), "审核");
    EXPECT_EQ(row_of(find<u_dw>(front_sheet(), "dw_2"), 1), "品1||9.000|2.3456|21.1104|");
    EXPECT_THAT(print_shown(), ElementsAre(AllOf(HasSubstr("品19.0002.345621.1104合"),
                                                 HasSubstr("应付:贰拾壹元壹"),
                                                 HasSubstr("壹分本页小计:21.1104"))));
}

// A design saved at four places for money and three for quantities prints at the places of the
// day that it prints on, as the built-in layout does, in this shop and in one that imports it.
TEST_P(Printing, ADesignPrintsItsFiguresAtThePlacesOfTheDay) {
    const auto at_places = [&](int money, int quantity) {
        sql(QString("update config set pricenum = %1, qtynum = %2").arg(money).arg(quantity));
        restart();
    };
    at_places(4, 3);
    store_lines(2);
    on_side("update X_product set p_qty = $1.5, p_price = $2.3456, p_total = $3.5184"
            " where p_name = '品1';"
            "update X_product set p_qty = $2.75, p_price = $5.4992, p_total = $15.1228"
            " where p_name = '品2'");
    script.dialog("w_design", [](QWidget* dialog) { click(dialog, "cb_save"); });
    templates("设计");
    const QString path = folder.filePath("note.mb");
    export_template(path);

    struct Day {
        int money;
        int quantity;
        std::vector<std::string> figures; // of the lines and of 本页小计
    };
    for (const auto& [money, quantity, figures] :
         {Day{0, 2, {"品11.5024", "品22.75515", "小计:19"}},
          Day{2, 0, {"品122.353.52", "品235.5015.12", "小计:18.64"}}}) {
        at_places(money, quantity);
        const QString owner = gs_cuserid;
        gs_cuserid = QString("shop at %1 and %2 places").arg(money).arg(quantity);
        const auto built_in = printed();
        ASSERT_EQ(built_in.size(), 1u);
        for (const std::string& figure : figures)
            EXPECT_THAT(built_in[0], HasSubstr(figure));
        import_template(path);
        EXPECT_EQ(printed(), built_in) << "imported";
        gs_cuserid = owner;
        EXPECT_EQ(printed(), built_in) << "designed here";

        // A pattern written by hand stays as it is.
        gs_cuserid = "hand";
        import_template(write("hand.mb", QString(R"(column(name=%1_product_p_price x=32 y=4
                                             width=600 height=84 format="#,##0.000")
                                             htmltable(border="1" ))")
                                             .arg(side.prefix)
                                             .toUtf8()));
        EXPECT_THAT(printed(), ElementsAre(AllOf(HasSubstr("2.346"), HasSubstr("5.499"))));
        gs_cuserid = owner;
    }
}

TEST_P(Printing, ADesignIsSavedExportedDeletedImportedAndPrinted) {
    store_lines(1);
    const auto designed = designed_with("谢谢惠顾");
    ASSERT_THAT(designed, ElementsAre(HasSubstr("谢谢惠顾")));
    EXPECT_EQ(QString::fromStdString(designed[0]).count("Tallora"), 1);

    const QString path = folder.filePath("note.mb");
    export_template(path);
    EXPECT_TRUE(read_file(path, 1 << 20).contains(to_gbk(u"谢谢惠顾")));

    script.question("确定删除自定义设计吗？不可恢复", true);
    script.message("删除成功，需要时请重新设计");
    templates("删除");
    EXPECT_THAT(printed(), ElementsAre(Not(HasSubstr("谢谢惠顾"))));
    script.message("没有自定义模板可导出");
    templates("导出");
    script.question("确定删除自定义设计吗？不可恢复", true);
    script.message("删除自定义模板错误", "没有自定义模板");
    templates("删除");

    import_template(path);
    import_template(folder.filePath("missing.mb"), "导入失败");
    refuse("update on QMVR_CUSTOMIZATION");
    import_template(write("other.mb", "other"), "导入失败");
    EXPECT_EQ(printed(), designed);

    gs_cuserid = "someone else";
    EXPECT_THAT(printed(), ElementsAre(Not(HasSubstr("谢谢惠顾"))));
}

// So that the owner sees an edit stand.
TEST_P(Printing, TheTemplateSheetPreviewsATemplateAsSoonAsItIsSavedOrImported) {
    store_lines(1);
    design_with("谢谢惠顾");
    EXPECT_THAT(previewed(), ElementsAre(HasSubstr("谢谢惠顾")));
    const QString path = folder.filePath("note.mb");
    export_template(path);
    design_with("欢迎再来");
    EXPECT_THAT(previewed(), ElementsAre(AllOf(HasSubstr("谢谢惠顾"), HasSubstr("欢迎再来"))));
    import_template(path);
    EXPECT_THAT(previewed(), ElementsAre(AllOf(HasSubstr("谢谢惠顾"), Not(HasSubstr("欢迎再来")))));
}

TEST_P(Printing, ATemplateSavedByAnEditorInUtf8PrintsAsDesignedAndIsKeptAsItIs) {
    store_lines(1);
    const auto designed = designed_with("谢谢惠顾欢迎再来");
    ASSERT_THAT(designed, ElementsAre(HasSubstr("谢谢惠顾欢迎再来")));
    const QString path = folder.filePath("note.mb");
    export_template(path);

    // As an editor saves it, with a byte order mark and without.
    const QString text = from_gbk(read_file(path, 1 << 20));
    for (const QByteArray& bytes : {text.toUtf8(), "\xEF\xBB\xBF" + text.toUtf8()}) {
        import_template(write("utf8.mb", bytes));
        EXPECT_EQ(printed(), designed);
        export_template(path);
        EXPECT_EQ(read_file(path, 1 << 20), bytes);
    }
}

TEST_P(Printing, TheLabelPrintsAsTheUserEditedIt) {
    store_lines(1);
    script.dialog("w_design", [](QWidget* dialog) {
        auto* canvas = find<DesignCanvas>(dialog, "canvas");
        // Within the label of either side, and of nothing else.
        QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->pixel_of(Band::header, {2400, 100}));
        fill(dialog, "sle_text", "本店电话 0571-88886666");
        click(dialog, "cb_save");
    });
    templates("设计");
    const auto pages = printed();
    ASSERT_THAT(pages, ElementsAre(HasSubstr("本店电话0571-88886666")));
    EXPECT_THAT(pages[0], Not(HasSubstr("Tallora")));

    // A template without it prints it as it is built in.
    design_without_label();
    EXPECT_THAT(printed(), ElementsAre(AllOf(HasSubstr("Tallora(免费店铺管理软件)"),
                                             Not(HasSubstr("本店电话")))));
}

TEST_P(Printing, ATemplateThatIsNoLayoutIsReportedAndTheBuiltInOnePrints) {
    store_lines(1);
    const auto built_in = printed();
    import_template(write("blank.mb", "   "));
    EXPECT_EQ(printed(), built_in);

    // Told at once, as the sheet previews what was imported.
    script.file("选择文件", write("bad.mb", "text(band=header text=\"x\" )"));
    script.message("导入成功，请重新打印测试效果");
    script.message("打印模板有误，将使用内置格式", "htmltable");
    templates("导入");
    script.message("打印模板有误，将使用内置格式", "htmltable");
    EXPECT_EQ(printed(), built_in);

    // One warning a click, whether the click moves the choice or repeats it.
    auto* list = find<QListWidget>(open("打印模板设计"), "lb_1");
    list->setCurrentRow(-1);
    const QPoint item = list->visualItemRect(list->item(side.prefix == "in" ? 0 : 1)).center();
    for (int click = 0; click < 2; ++click)
        EXPECT_EQ(script.messages_of(
                      [&] { QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item); }),
                  QStringList{"打印模板有误，将使用内置格式"});
}

TEST_P(Printing, TheSalesPrintDialogIsOfferedOnlyForAStoredNote) {
    const QAction* offer = item(frame->menuBar(), "销售单打印");
    store_lines(1);
    start_document();
    EXPECT_FALSE(offer->isEnabled());
    load();
    ASSERT_EQ(offer->isEnabled(), side.prefix == "out");
    if (offer->isEnabled()) {
        script.dialog("w_saleprint", [](QWidget* dialog) { click(dialog, "cb_2"); });
        open("销售单打印");
    }
    tool(entry, "关闭");
    EXPECT_FALSE(offer->isEnabled());
}

// Only a delivery note has the sales print dialog.
class SalesPrinting : public Printing {};
INSTANTIATE_TEST_SUITE_P(Sales, SalesPrinting, testing::Values(selling));

// The note prints in the user's template as it stands, where the entry sheet adds the label and
// fills the page.
TEST_P(SalesPrinting, TheDialogPrintsTheTemplateAsItStands) {
    sql("update config set isprint = '1', printline = 10");
    restart();
    store_lines(3);
    design_without_label();
    EXPECT_THAT(printed(),
                ElementsAre(AllOf(HasSubstr("Tallora"), HasSubstr("3品32.503.0045678910合"))));

    const QString path = folder.filePath("sold.pdf");
    script.dialog("w_saleprint", [&](QWidget*) {
        script.print_to(path);
        press(Qt::Key_P, Qt::AltModifier);
        // A shortcut shows the button down for a moment before it clicks.
        EXPECT_TRUE(QTest::qWaitFor([&] { return script.is_done(); }));
    });
    open("销售单打印");
    EXPECT_THAT(read_pdf(read_file(path, 1 << 24)),
                ElementsAre(AllOf(Not(HasSubstr("Tallora")), HasSubstr("3品32.503.00合"))));
}

} // namespace
} // namespace tallora
