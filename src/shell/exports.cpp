#include "shell/exports.h"

#include "platform/core/files.h"
#include "platform/spreadsheet/text_writer.h"
#include "platform/spreadsheet/xls_writer.h"
#include "shell/file_dialogs.h"
#include "shell/messages.h"

#include <QProgressDialog>

namespace tallora {
namespace {

constexpr int rows_between_reports = 4096;

QByteArray as_text(const Grid& grid) {
    const std::vector<ColumnSetting> columns = grid.shown_columns();
    QByteArray text;
    for (int row = 0; row <= grid.rows.row_count(); ++row) {
        QStringList fields;
        for (const ColumnSetting& setting : columns)
            fields << (row == 0 ? setting.caption : grid.shown_value(row, setting.column).text());
        text += text_line(fields);
    }
    return text;
}

// Those after the point that are not 0.
int places_of(Decimal amount) {
    int places = Decimal::places;
    for (qint64 millionths = amount.millionths(); places > 0 && millionths % 10 == 0;
         millionths /= 10)
        --places;
    return places;
}

// A number shows as the grid shows it, and with every further place it holds, so that the sheet
// shows the stored figure and a workbook read back gives it again.
QByteArray as_workbook(const Grid& grid, QProgressDialog& notice) {
    const std::vector<ColumnSetting> columns = grid.shown_columns();
    std::vector<XlsWriter::Column> formats;
    std::vector<int> places; // of each column, or none for General
    for (const ColumnSetting& setting : columns) {
        const Column& column = grid.column(setting.column);
        const bool masked = column.format != Format::general;
        places.push_back(masked ? grid.mask(column.format).places() : -1);
        formats.push_back({setting.caption, grid.shown_width(setting),
                           masked ? Mask::pattern_for(places.back()) : "",
                           column.type == Type::decimal});
    }

    XlsWriter workbook(formats);
    Values cells(columns.size());
    QStringList wider(qsizetype(columns.size()));
    const auto add_row = [&](auto value_of) {
        std::ranges::transform(columns, cells.begin(), value_of, &ColumnSetting::column);
        for (size_t index = 0; index < cells.size(); ++index) {
            const Decimal* number = cells[index].template as<Decimal>();
            const int own = number && places[index] >= 0 ? places_of(*number) : -1;
            wider[qsizetype(index)] = own > places[index] ? Mask::pattern_for(own) : QString();
        }
        workbook.add_row(cells, wider);
    };
    for (int row = 1; row <= grid.rows.row_count(); ++row) {
        add_row([&](int column) { return grid.shown_value(row, column); });
        if (row % rows_between_reports == 0)
            notice.setValue(row);
    }
    if (grid.has_totals())
        add_row([&](int column) { return grid.total_value(column); });
    return workbook.finish();
}

} // namespace

bool export_to(const QString& path, const std::function<QByteArray()>& contents) {
    return !path.isEmpty() && attempt("导出失败", [&] { f_filewrite(contents(), path); });
}

void export_and_confirm(const QString& path, const std::function<QByteArray()>& contents) {
    if (export_to(path, contents))
        f_showinfo("导出成功" + path);
}

void n_cst_dw2excel::of_dw2excel(const Grid& grid) {
    const QString path = ask_file_to_save("请选择文件", {"Excel文件(*.xls)", "*.xls"});
    export_to(path, [&] {
        QProgressDialog notice("正在生成Excel文件,请稍候.....", {}, 0, grid.rows.row_count() + 1,
                               front_window());
        notice.setObjectName("w_tipsabc");
        notice.setWindowTitle("导出");
        notice.setWindowModality(Qt::ApplicationModal);
        notice.show();
        return as_workbook(grid, notice);
    });
}

void export_as_text(const Grid& grid) {
    const QString path = ask_file_to_save("导出文件", {"EXCEL表格(.xls)", "*.xls"});
    export_and_confirm(path, [&] { return as_text(grid); });
}

} // namespace tallora
