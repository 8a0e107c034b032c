#include "shell/loading.h"

#include "platform/core/error.h"
#include "platform/grid/grid.h"
#include "platform/spreadsheet/reading.h"
#include "shell/file_dialogs.h"
#include "shell/messages.h"

#include <QDir>
#include <QStandardPaths>
#include <optional>

namespace tallora {
namespace {

// A column without a caption is not shown, but a refusal still names it.
QString name_of(const GridDefinition& grid, const Column& column) {
    if (!column.caption.isEmpty())
        return column.caption;
    return column.name == grid.key ? "编号" : column.name;
}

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
            throw Error(QString("第%1行第%2列【%3】：")
                            .arg(line)
                            .arg(index + 1)
                            .arg(name_of(grid, column)) +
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

// Reads a file, giving the rows of the sheet it reads to the first sink and those of any other to
// the second, and returns the name of the sheet read.
using Reader =
    std::function<QString(const QString& path, const RowSink& sink, const OtherSheetSink& others)>;

// Where the rows came from: the sheet read, and the others that hold rows to load as well, of
// which the first few are named.
struct Source {
    static constexpr int named = 3;

    QString sheet;
    QStringList unread;
    qsizetype unread_count = 0;
};

std::optional<Source> load(RowStore& rows, const QString& path, const Reader& read,
                           int first_line) {
    if (path.isEmpty())
        return {};
    try {
        const CursorScope busy;
        const auto counts = [&](int line, const QStringList& fields) {
            return line >= first_line && !is_totals_line(rows.definition(), fields);
        };
        RowStore loaded(rows.definition());
        Source source;
        source.sheet = read(
            path,
            [&](int line, const QStringList& fields) {
                if (counts(line, fields))
                    loaded.append(parse_line(rows.definition(), line, fields));
            },
            [&](const QString& sheet, int line, const QStringList& fields) {
                if (!counts(line, fields))
                    return false;
                if (source.unread_count++ < Source::named)
                    source.unread << sheet;
                return true;
            });
        rows.append(loaded);
        return source;
    } catch (const Error& error) {
        const bool readable = QFileInfo(path).isReadable();
        message_box("错误提示", readable ? "文件无效" : "文件不存在或已经打开", error.reason());
        return {};
    }
}

// A column of numbers takes a number plainly, without its currency, percent sign or colour.
std::vector<bool> columns_of_numbers(const GridDefinition& grid) {
    std::vector<bool> numbers;
    for (const Column& column : grid.columns)
        numbers.push_back(column.type == Type::decimal || column.type == Type::integer);
    return numbers;
}

QString quoted(const QStringList& sheets) {
    return "“" + sheets.join("”、“") + "”";
}

// The first few by name, and how many there are where that is not all of them.
QString unread_sheets(const Source& source) {
    const QString named = quoted(source.unread);
    return source.unread_count > source.unread.size()
               ? named + QString("等%1个工作表").arg(source.unread_count)
               : named;
}

// Only the active sheet is read; the clerk learns where else rows wait, or that none came.
void tell_of_sheets(const Source& source, bool loaded_none) {
    const QString read = source.sheet.isEmpty() ? "文件" : "当前工作表" + quoted({source.sheet});
    if (loaded_none)
        message_box("错误提示", "当前工作表没有数据",
                    source.unread.isEmpty()
                        ? read + "除第一行的标题外是空的"
                        : "数据在" + unread_sheets(source) +
                              "，请在Excel或WPS中把它设为当前工作表，保存后再导入",
                    QMessageBox::Warning);
    else if (!source.unread.isEmpty())
        message_box("提示", "只读入了当前工作表",
                    "读入了" + read + "，没有读入同样有数据的" + unread_sheets(source) +
                        "：每次只导入当前工作表");
}

} // namespace

bool load_workbook(RowStore& rows, const QString& file_name) {
    const QDir desktop(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    const QString proposed = (desktop.exists() ? desktop : QDir::home()).filePath(file_name);
    const std::vector<bool> numbers = columns_of_numbers(rows.definition());
    const int before = rows.row_count();
    const std::optional<Source> source = load(
        rows, ask_file_to_open("选择XLS", {"EXCEL (*.XLS)", "*.XLS"}, proposed),
        [&](const QString& path, const RowSink& sink, const OtherSheetSink& others) {
            return read_workbook(path, sink, numbers, others);
        },
        2);
    if (source)
        tell_of_sheets(*source, rows.row_count() == before);
    return source.has_value();
}

bool load_text(RowStore& rows) {
    const std::vector<bool> numbers = columns_of_numbers(rows.definition());
    return load(
               rows, ask_file_to_open("Select File", {"Text Files (*.TXT)", "*.TXT"}),
               [&](const QString& path, const RowSink& sink, const OtherSheetSink&) {
                   read_text_table(path, sink, numbers);
                   return QString();
               },
               1)
        .has_value();
}

} // namespace tallora
