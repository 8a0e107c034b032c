/*
 * Fills the about dialog in its constructor, from top to bottom: description, link to the web
 * site, terms, version and close button. Nothing is read from the database.
 */
#include "settings/w_about.h"

#include "schema/print_layouts.h"

namespace tallora {

w_about::w_about() : w_windows_ancestor("w_about", "关于") {
    auto* st_1 =
        make<QLabel>("st_1", "Tallora 是为小店铺做的进销存软件：商品与库存、供应商与客户、\n"
                             "进货单与销售单、报表与打印，都在一个程序里。");
    auto* shl_1 =
        make<QLabel>("shl_1", QString("<a href=\"https://%1\">官方网站：%1</a>").arg(web_address));
    // Lets the label open the link in the browser itself, so no linkActivated handler is needed.
    shl_1->setOpenExternalLinks(true);
    shl_1->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    shl_1->setCursor(Qt::PointingHandCursor);
    body->addWidget(st_1);
    body->addWidget(shl_1, 0, Qt::AlignLeft);
    body->addWidget(make<QLabel>("st_2", "本软件完全免费，可以自由使用。"));
    body->addWidget(make<QLabel>("st_version", "版本：" TALLORA_VERSION));
    add_close_button("cb_1");
}

} // namespace tallora
