/*
 * Edits the single row of config in a dialog. The constructor builds the boxes with their choices,
 * then load() selects the stored values among them, and the save button works only if that
 * succeeded. save() checks the rows per page and writes all six columns back in one update.
 */
#include "settings/w_setup.h"

#include "ledger/side.h"
#include "platform/core/error.h"
#include "shell/globals.h"
#include "shell/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRegularExpressionValidator>

namespace tallora {
namespace {

QComboBox* list(const QString& name, const QStringList& items) {
    auto* box = make<QComboBox>(name);
    box->addItems(items);
    box->setMinimumWidth(110);
    return box;
}

// Each text equals its index, so load() and save() can use the box's index as the number of
// places.
const QStringList places{"0", "1", "2", "3", "4", "5", "6"};

} // namespace

w_setup::w_setup()
    : w_windows_ancestor("w_setup", "系统设置"), cbx_1(make<QCheckBox>("cbx_1", "固定行数打印：")),
      em_1(make<QLineEdit>("em_1", "0")), sle_qtynum(list("sle_qtynum", places)),
      sle_pricenum(list("sle_pricenum", places)),
      sle_buyprice(
          list("sle_buyprice", {purchases.latest_price_rule, purchases.preset_price_rule})),
      sle_saleprice(list("sle_saleprice", {sales.latest_price_rule, sales.preset_price_rule})) {
    // At most six digits, so the number fits an int; an empty box is allowed and is saved as 0.
    em_1->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,6}"), em_1));
    em_1->setAlignment(Qt::AlignRight);
    em_1->setFixedWidth(70);
    auto* filling = new QHBoxLayout;
    body->addLayout(filling);
    filling->addWidget(cbx_1);
    filling->addWidget(em_1);
    filling->addWidget(new QLabel("行页"), 1);

    auto* grid = new QGridLayout;
    body->addLayout(grid);
    const auto place = [&](int row, int column, const char* name, const char* text, QWidget* box) {
        auto* label = make<QLabel>(name, text);
        label->setBuddy(box);
        // Sets the second pair apart from the first: column 0 gets no indent, column 2 gets 16
        // pixels.
        label->setIndent(column * 8);
        grid->addWidget(label, row, column);
        grid->addWidget(box, row, column + 1);
    };
    place(0, 0, "st_1", "数量小数位：", sle_qtynum);
    place(0, 2, "st_2", "单价小数位：", sle_pricenum);
    place(1, 0, "st_3", "进货价调用：", sle_buyprice);
    place(1, 2, "st_4", "销售价调用：", sle_saleprice);

    QWidget* cb_1 = add_button("cb_1", "保存(&S)", "save.ico", [this] { save(); });
    add_close_button("cb_2");
    // What could not be read must not be overwritten by what the boxes happen to show.
    cb_1->setEnabled(attempt(read_failure, [this] { load(); }));
}

// Must run after the boxes have their items, since it selects by text and by index. A stored price
// rule that is not in the list gives -1 and leaves its box blank.
void w_setup::load() {
    Statement row = sqlca.prepare(
        "select buyprice, saleprice, isprint, pricenum, qtynum, printline from config");
    row.next();
    sle_buyprice->setCurrentIndex(sle_buyprice->findText(row.text(0)));
    sle_saleprice->setCurrentIndex(sle_saleprice->findText(row.text(1)));
    cbx_1->setChecked(row.text(2) == "1");
    sle_pricenum->setCurrentIndex(decimal_places(row.integer(3)));
    sle_qtynum->setCurrentIndex(decimal_places(row.integer(4)));
    em_1->setText(QString::number(row.integer(5)));
}

void w_setup::save() {
    const int printline = em_1->text().toInt();
    // Holds even while cbx_1 is unchecked, as the number is stored either way. Nothing is written,
    // and the focus goes back to the number.
    if (printline > most_rows_per_page) {
        f_showinfo(QString("每页行数不能大于%1").arg(most_rows_per_page));
        return em_1->setFocus();
    }
    const bool saved = attempt("保存失败", [&] {
        // The values follow the order of the columns in the statement. The check box is stored as
        // the text "1" or "0", which load() compares with "1".
        sqlca.write_one_row("update config set buyprice = ?, saleprice = ?, isprint = ?, pricenum "
                            "= ?, qtynum = ?, printline = ?",
                            {sle_buyprice->currentText(), sle_saleprice->currentText(),
                             cbx_1->isChecked() ? "1" : "0", sle_pricenum->currentIndex(),
                             sle_qtynum->currentIndex(), printline});
    });
    if (saved)
        f_showinfo("保存成功，请重新打开软件后生效");
}

} // namespace tallora
