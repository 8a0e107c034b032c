#include "shell/loading.h"

#include "platform/core/error.h"
#include "platform/grid/grid.h"
#include "platform/spreadsheet/reading.h"
#include "shell/file_dialogs.h"
#include "shell/messages.h"

#include <QDir>
#include <QStandardPaths>

namespace tallora {
namespace {

// A field for a column that no save writes is passed over, like those past the last column.
Values parse_line(const GridDefinition& grid, int line, const QStringList& fields) {
    const std::vector<Column>& columns = grid.columns;
    Values values(columns.size());
    for (int index = 0; index < std::min<qsizetype>(fields.size(), columns.size()); ++index) {
        const Column& column = columns[index];
        try {
            if (column.written)
                values[index] = parse_value(column, fields[index]);
            // A record numbered 0 or less could never be opened, as 0 stands for a new one.
            if (const auto* key = values[index].as<qint64>();
                key && *key < 1 && column.name == grid.key)
                throw Error("编号必须大于0");
        } catch (const Error& error) {
            const QString caption = column.caption.isEmpty() ? "" : "【" + column.caption + "】";
            throw Error(QString("第%1行第%2列").arg(line).arg(index + 1) + caption + "：" +
                        error.reason());
        }
    }
    return values;
}

// The line of totals that the grid's export writes under its rows: the label in its column, and
// anything else only in the columns of totals.
bool is_totals_line(const GridDefinition& grid, const QStringList& fields) {
    bool labelled = false;
    for (int index = 0; index < std::min<qsizetype>(fields.size(), grid.columns.size()); ++index) {
        const Column& column = grid.columns[index];
        if (column.name == grid.total_label_column)
            labelled = fields[index] == Grid::total_label;
        else if (!column.total && !fields[index].isEmpty())
            return false;
    }
    return labelled;
}

using Reader = std::function<void(const QString& path, const RowSink& sink)>;

bool load(RowStore& rows, const QString& path, const Reader& read, int first_line) {
    if (path.isEmpty())
        return false;
    try {
        const CursorScope busy;
        RowStore loaded(rows.definition());
        read(path, [&](int line, const QStringList& fields) {
            if (line >= first_line && !is_totals_line(rows.definition(), fields))
                loaded.append(parse_line(rows.definition(), line, fields));
        });
        rows.append(loaded);
        return true;
    } catch (const Error& error) {
        const bool readable = QFileInfo(path).isReadable();
        message_box("错误提示", readable ? "文件无效" : "文件不存在或已经打开", error.reason());
        return false;
    }
}

} // namespace

bool load_workbook(RowStore& rows, const QString& file_name) {
    const QDir desktop(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    const QString proposed = (desktop.exists() ? desktop : QDir::home()).filePath(file_name);
    // A column of numbers takes a cell's number, not its currency, percent sign or colour.
    std::vector<bool> numbers;
    for (const Column& column : rows.definition().columns)
        numbers.push_back(column.type == Type::decimal || column.type == Type::integer);
    return load(
        rows, ask_file_to_open("选择XLS", {"EXCEL (*.XLS)", "*.XLS"}, proposed),
        [&](const QString& path, const RowSink& sink) { read_workbook(path, sink, numbers); }, 2);
}

bool load_text(RowStore& rows) {
    return load(rows, ask_file_to_open("Select File", {"Text Files (*.TXT)", "*.TXT"}),
                read_text_table, 1);
}

} // namespace tallora
