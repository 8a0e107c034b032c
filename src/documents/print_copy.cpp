/*
 * Chooses the layout for a printed document, the user's own or the built-in one, and fills it with
 * a stored document's rows in the order of their line ids.
 */
#include "documents/print_copy.h"

#include "documents/templates.h"
#include "platform/core/error.h"
#include "platform/spreadsheet/text_encoding.h"
#include "shell/globals.h"
#include "shell/messages.h"

namespace tallora {

Layout gnv_qmvri_manager::of_apply_customization_user(const PrintDefinition& print,
                                                      const QString& label) {
    // Read ahead of the try, so that a failing database reaches the caller and does not pass for a
    // faulty template.
    const QByteArray bytes = read_template(print);
    if (bytes.isEmpty())
        return print.built_in();
    try {
        // Read as a text file is: an editor may have saved it in UTF-8.
        const Layout layout = parse_layout(decode_text(bytes), print.rows);
        return label.isEmpty() ? layout : with_object(layout, label);
    } catch (const Error& error) {
        f_showwarn("打印模板有误，将使用内置格式", error.reason());
        return print.built_in();
    }
}

Printout print_copy(const PrintDefinition& print, const Layout& layout, const QString& number,
                    int rows_per_page) {
    RowStore rows(print.rows);
    rows.retrieve(sqlca, {number});
    rows.sort(print.line_id);
    // The outer remainder keeps a full last page from gaining an empty one: at 8 a page, 10 rows
    // gain 6, and 16 gain (8 - 0) % 8 = 0.
    if (rows_per_page > 0)
        rows.insert_rows((rows_per_page - rows.row_count() % rows_per_page) % rows_per_page);
    return layout_printout(layout, rows, {.money = gs_pricenum, .quantity = gs_qtynum},
                           rows_per_page, print.rows.title + number);
}

} // namespace tallora
