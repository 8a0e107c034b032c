/*
 * Asks for a name and stores it as a category under a parent fixed when the dialog opens. save
 * checks the input, and add_category looks for a duplicate and inserts.
 */
#include "catalogue/w_product_sortadd.h"

#include "platform/core/error.h"
#include "shell/globals.h"
#include "shell/messages.h"

#include <QFormLayout>

namespace tallora {
namespace {

// False if the parent already has a child of that name.
bool add_category(const QString& name, const QString& parent_name) {
    // Opened before the look-up, so that check and insert form one unit and no second program can
    // add the same name in between.
    Transaction transaction(sqlca);
    // Names need to differ only under one parent: the same name below another parent is accepted.
    if (sqlca.has_row("select 1 from Product_Sort where lvname = ? and lvprt = ?",
                      {name, parent_name}))
        return false;
    sqlca.execute("insert into Product_Sort (lvname, lvprt) values (?, ?)", {name, parent_name});
    transaction.commit();
    return true;
}

} // namespace

w_product_sortadd::w_product_sortadd(const QString& parent_name)
    : w_windows_ancestor("w_product_sortadd", "添加分类"), parent_name_(parent_name),
      sle_name(new uo_xp_textbox("sle_name", [this] { save(); })) {
    auto* form = new QFormLayout;
    body->addLayout(form);
    form->addRow(make<QLabel>("st_2", "上级分类："), make<QLabel>("st_parent", parent_name));
    form->addRow(make<QLabel>("st_1", "分类名称："), sle_name);
    sle_name->setMinimumWidth(240);
    add_button("cb_1", "保存(&S)", "save.ico", [this] { save(); });
    add_close_button("cb_2", "退出(&E)");
}

void w_product_sortadd::save() {
    // Trimmed first, so a name of spaces alone counts as empty.
    const QString name = sle_name->trimmed_text();
    if (name.isEmpty()) {
        message_box("", "名称不能为空");
        return sle_name->setFocus();
    }
    // Each refusal returns with the dialog still open and the text still in it; only a stored
    // category reaches accept(), which closes it.
    try {
        if (!add_category(name, parent_name_))
            return message_box("", name + "已存在");
    } catch (const Error& error) {
        return message_box("", "添加失败", error.reason());
    }
    f_showinfo("增加成功");
    accept();
}

} // namespace tallora
