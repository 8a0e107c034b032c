#pragma once

#include "platform/print/pages.h"
#include "schema/print_layouts.h"
#include "support/printers.h"

#include <QImage>
#include <QPainter>

namespace tallora {

inline const QString marker = R"(htmltable(border="1" ))";

inline Layout receipt_layout(const QString& clauses) {
    return parse_layout(clauses + marker, d_buyinprint().rows);
}

// As with the settings of a new shop: two places for money and for quantities.
inline const FigureMasks two_places{.money = "#,##0.00", .quantity = "#,##0.00"};

inline const LayoutObject& named(const Layout& layout, const QString& name) {
    return layout.objects.at(std::ranges::find(layout.objects, name, &LayoutObject::name) -
                             layout.objects.begin());
}

// A document whose line n is 2.5 of 商品n at 4n, so 10n in all; then the fill rows.
inline RowStore note_rows(const PrintDefinition& note, int lines, int fill = 0) {
    RowStore rows(note.rows);
    for (int line = 1; line <= lines; ++line) {
        const std::pair<QString, Value> cells[] = {{"单号", "DH20240305001"},
                                                   {"日期", "2024-03-05 00:00:00"},
                                                   {"制单人", "张三"},
                                                   {"单据备注", "月底结清"},
                                                   {"电话", "0571-88886666"},
                                                   {"商品名称", QString("商品%1").arg(line)},
                                                   {"单位", "箱"},
                                                   {"数量", 2.5_d},
                                                   {"单价", Decimal(4 * line)},
                                                   {"金额", Decimal(10 * line)}};
        const auto& columns = note.rows.columns;
        rows.insert_rows();
        for (const auto& [caption, value] : cells)
            rows.set(line, std::ranges::find(columns, caption, &Column::caption)->name, value);
    }
    rows.insert_rows(fill);
    return rows;
}

// A page of A4, from the corner of its margins.
inline QImage picture_of(const Printout& printout, double pixels_per_point, int page = 1) {
    QImage picture((room_on(printout.paper) * pixels_per_point).toSize(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.scale(pixels_per_point, pixels_per_point);
    printout.paginate(printout.paper)->paint(painter, page);
    return picture;
}

} // namespace tallora
