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

QByteArray as_workbook(const Grid& grid, QProgressDialog& notice) {
    const std::vector<ColumnSetting> columns = grid.shown_columns();
    std::vector<XlsWriter::Column> formats;
    for (const ColumnSetting& setting : columns) {
        const Column& column = grid.column(setting.column);
        const bool masked = column.format != Format::general;
        formats.push_back({setting.caption, setting.width,
                           masked ? Mask::pattern_for(grid.mask(column.format).places()) : "",
                           column.type == Type::decimal});
    }

    XlsWriter workbook(formats);
    Values cells(columns.size());
    const auto add_row = [&](auto value_of) {
        std::ranges::transform(columns, cells.begin(), value_of, &ColumnSetting::column);
        workbook.add_row(cells);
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
