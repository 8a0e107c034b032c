#include "platform/spreadsheet/xls_reader.h"

#include "platform/spreadsheet/number_format.h"
#include "platform/spreadsheet/number_text.h"
#include "platform/spreadsheet/record_reader.h"

#include <algorithm>
#include <bit>
#include <map>
#include <optional>
#include <vector>

namespace tallora {
namespace {

// Reads the record that opens a group, and returns the group's kind.
quint16 open_group(RecordReader& records) {
    const Record type = records.next();
    // Early versions differ from `bof` in the high byte.
    if (quint8(type) != quint8(Record::bof))
        throw damaged_file();
    if (type != Record::bof || records.read<quint16>() != biff::version)
        throw old_format();
    return records.read<quint16>();
}

// The short form of a number: a whole number or the top of a double, either perhaps in hundredths.
double rk_number(qint32 rk) {
    const double number = rk & 2 ? rk >> 2 : std::bit_cast<double>(quint64(rk & ~3) << 32);
    return rk & 1 ? number / 100 : number;
}

QString truth_text(quint8 value) {
    return value ? "TRUE" : "FALSE";
}

QString error_text(quint8 code) {
    const std::pair<quint8, const char*> errors[] = {{0x00, "#NULL!"},  {0x07, "#DIV/0!"},
                                                     {0x0F, "#VALUE!"}, {0x17, "#REF!"},
                                                     {0x1D, "#NAME?"},  {0x24, "#NUM!"}};
    for (const auto& [known, text] : errors)
        if (code == known)
            return text;
    return "#N/A";
}

// What a workbook may make the reader hold at once, in strings, formats and one sheet's cells:
// some ten times what an import of a full sheet takes. No spreadsheet spells a number format
// longer than 255 characters, and a longer one would cost its length for every cell shown in it.
constexpr qsizetype most_held_bytes = qsizetype(128) << 20;
constexpr qsizetype longest_format = 255;

Error too_complex(const QString& what) {
    return Error("文件过于复杂，无法读取：" + what);
}

// The active sheet's cells are gathered before any is given out, as a file may hold them in any
// order.
class Workbook {
public:
    struct Sheet {
        quint32 offset;
        QString name;
        bool is_worksheet;
    };

    // Takes the rows of another sheet, and says whether it has seen enough of them.
    using RowTaker = std::function<bool(int line, const QStringList& fields)>;

    // Numbers come plainly in the columns that `numbers` marks.
    Workbook(QByteArrayView stream, const std::vector<bool>& numbers)
        : stream_(stream), numbers_(numbers), records_(stream, 0, &read_) {
        read_globals();
        shared_count_ = texts_.size();
        globals_held_ = held_;
    }

    const std::vector<Sheet>& sheets() const { return sheets_; }
    size_t active() const { return active_; }

    // Gives the active sheet's rows in order, refusing formulas that were never worked out.
    void read_active(const RowSink& sink) {
        walk_to(active_);
        cells_.reserve(std::min(stream_.size() / usual_cell_bytes,
                                (most_held_bytes - held_) / qsizetype(sizeof(Cell))));
        read_cells(true);
        // A program that writes formulas without working them out leaves each holding an empty
        // text, and no `recalc_id`. Where the file has either, an empty text is a result.
        if (unworked_ && !worked_out_)
            throw Error(QString("第%1行第%2列的公式没有结果，请先用Excel或WPS打开并保存这个文件")
                            .arg(unworked_->row + 1)
                            .arg(unworked_->column + 1));
        give_rows([&](int line, const QStringList& fields) {
            sink(line, fields);
            return false;
        });
    }

    // Gives another sheet's rows as the file holds them, a row at a time, until `take` has seen
    // enough: it is read only to tell whether it holds rows. No record is read that any sheet read
    // before: an entry that begins among them gives nothing, and a sheet that reaches them ends
    // there as damaged.
    void read_other(size_t sheet, const RowTaker& take) {
        if (read_.holds(sheets_[sheet].offset))
            return;
        walk_to(sheet);
        other_ = &take;
        enough_ = false;
        read_cells(false);
        if (!enough_)
            give_other_row();
    }

private:
    static constexpr quint32 no_text = -1;
    static constexpr quint16 no_format = -1;
    static constexpr int usual_cell_bytes = 14;

    struct Place {
        quint16 row;
        quint16 column;
        auto operator<=>(const Place&) const = default;
    };

    struct Cell {
        Place place;
        quint32 text = no_text;     // in texts_
        quint16 format = no_format; // in formats_, of a number not in the General format
        double number = 0;
    };

    // The cells of the sheet last read, and their own texts, are let go; the globals stay.
    void forget_cells() {
        cells_.clear();
        texts_.resize(shared_count_);
        held_ = globals_held_;
    }

    void walk_to(size_t sheet) {
        forget_cells();
        unworked_.reset();
        other_ = nullptr;
        records_ = RecordReader(stream_, sheets_[sheet].offset, &read_);
    }

    // Those gathered, in order, until `take` has seen enough; says whether it has.
    bool give_rows(const RowTaker& take) {
        if (!std::ranges::is_sorted(cells_, {}, &Cell::place))
            std::ranges::stable_sort(cells_, {}, &Cell::place);
        QStringList fields;
        for (auto cell = cells_.begin(); cell != cells_.end(); fields.clear()) {
            const int row = cell->place.row;
            for (; cell != cells_.end() && cell->place.row == row; ++cell) {
                const size_t column = cell->place.column;
                fields.resize(qsizetype(column));
                fields.append(field_of(*cell, column < numbers_.size() && numbers_[column]));
            }
            while (!fields.isEmpty() && fields.back().isEmpty()) // a format may show nothing
                fields.removeLast();
            if (!fields.isEmpty() && take(row + 1, fields))
                return true;
        }
        return false;
    }

    // The row of another sheet gathered so far, which then holds nothing more.
    void give_other_row() {
        enough_ = give_rows(*other_);
        forget_cells();
    }

    // A number as its cell shows it, or plainly for a column of numbers.
    QString field_of(const Cell& cell, bool plainly) const {
        if (cell.text != no_text)
            return texts_[cell.text];
        if (cell.format == no_format)
            return number_text(cell.number);
        const NumberFormat& format = *xf_formats_[cell.format];
        return plainly ? format.plain_text(cell.number) : format.text(cell.number);
    }

    // Counts what the reader is to hold, and refuses it beyond the most.
    void hold(qsizetype bytes) {
        held_ += bytes;
        if (held_ > most_held_bytes)
            throw too_complex(QString("内容超过%1 MB").arg(most_held_bytes >> 20));
    }

    static qsizetype bytes_of(const QString& text) {
        return qsizetype(sizeof(QString)) + 2 * text.size();
    }

    void read_globals() {
        if (open_group(records_) != biff::globals)
            throw damaged_file();
        std::optional<quint16> active;
        std::map<quint16, QString> patterns;
        std::vector<quint16> xf_patterns;
        bool from_1904 = false;
        for (Record type; (type = records_.next()) != Record::eof;) {
            if (type == Record::file_pass) {
                throw encrypted_file();
            } else if (type == Record::bound_sheet) {
                Sheet sheet{.offset = records_.read<quint32>(), .is_worksheet = true};
                if (records_.left() > 2) { // its kind and name, which only another sheet needs
                    records_.skip(1);      // whether it is hidden
                    sheet.is_worksheet = records_.read<quint8>() == 0;
                    sheet.name = records_.read_short_string();
                }
                sheets_.push_back(std::move(sheet));
                hold(qsizetype(sizeof(Sheet)) + bytes_of(sheets_.back().name));
            } else if (type == Record::window1 && !active) {
                records_.skip(10);
                active = records_.read<quint16>();
            } else if (type == Record::recalc_id) {
                worked_out_ = true;
            } else if (type == Record::date_mode) {
                from_1904 = records_.read<quint16>();
            } else if (type == Record::format) {
                const auto number = records_.read<quint16>();
                QString& pattern = patterns[number];
                pattern = records_.read_string();
                hold(bytes_of(pattern));
            } else if (type == Record::xf) {
                records_.skip(2);
                xf_patterns.push_back(records_.read<quint16>());
                hold(sizeof(quint16) + sizeof(const NumberFormat*));
            } else if (type == Record::sst) {
                records_.skip(4);
                for (auto count = records_.read<quint32>(); count && !records_.at_end(); --count) {
                    texts_.push_back(records_.read_string());
                    hold(bytes_of(texts_.back()));
                }
            }
        }
        // Many cell formats share one number format, which is taken apart once.
        for (const quint16 number : xf_patterns) {
            auto format = formats_.find(number);
            if (format == formats_.end()) {
                const auto spelt = patterns.find(number);
                const QString pattern =
                    spelt == patterns.end() ? NumberFormat::built_in(number) : spelt->second;
                if (pattern.size() > longest_format)
                    throw too_complex(QString("数字格式长于%1个字符").arg(longest_format));
                hold(pattern.size() * qsizetype(sizeof(NumberFormat::Token)));
                format = formats_.emplace(number, NumberFormat(pattern, from_1904)).first;
            }
            xf_formats_.push_back(format->second.is_general() ? nullptr : &format->second);
        }
        active_ = active.value_or(0);
        if (active_ >= sheets_.size())
            throw damaged_file();
    }

    void read_cells(bool active) {
        if (open_group(records_) != biff::worksheet) {
            if (active)
                throw Error("文件的当前页不是工作表");
            return;
        }
        // A chart on the sheet is a group within the group, with cells of its own.
        for (int depth = 1; depth > 0 && !enough_;) {
            const Record type = records_.next();
            depth += (type == Record::bof) - (type == Record::eof);
            if (depth == 1)
                read_cell(type);
        }
    }

    void read_cell(Record type) {
        switch (type) {
        case Record::label_sst: {
            const Place place = read_place();
            const auto index = records_.read<quint32>();
            if (index >= shared_count_)
                throw damaged_file();
            if (!texts_[index].isEmpty())
                add({.place = place, .text = index});
            return;
        }
        case Record::label:
        case Record::rich_label: {
            const Place place = read_place();
            return add_text(place, records_.read_string());
        }
        case Record::number: {
            const auto [place, format] = read_place_and_format();
            return add_number(place, format, records_.read<double>());
        }
        case Record::rk: {
            const auto [place, format] = read_place_and_format();
            return add_number(place, format, rk_number(records_.read<qint32>()));
        }
        case Record::mul_rk: {
            // Each number follows its format; the last column ends the record.
            auto [place, format] = read_place_and_format();
            for (; records_.left() > 2; ++place.column, format = records_.read<quint16>())
                add_number(place, format, rk_number(records_.read<qint32>()));
            return;
        }
        case Record::bool_err: {
            const Place place = read_place();
            const auto value = records_.read<quint8>();
            return add_text(place, records_.read<quint8>() ? error_text(value) : truth_text(value));
        }
        case Record::formula:
            return read_formula();
        default:
            return;
        }
    }

    void read_formula() {
        enum Kind { text, truth, error, empty_text };
        const auto [place, format] = read_place_and_format();
        const auto result = records_.read<quint64>();
        const bool empty = result >> 48 == 0xFFFF && quint8(result) == empty_text;
        worked_out_ |= !empty;
        if (empty && !unworked_)
            unworked_ = place;
        if (result >> 48 != 0xFFFF)
            return add_number(place, format, std::bit_cast<double>(result));
        switch (quint8(result)) {
        case text:
            // It has a record of its own, which a shared or array formula may precede.
            if (records_.next() != Record::string && records_.next() != Record::string)
                throw damaged_file();
            return add_text(place, records_.read_string());
        case truth:
            return add_text(place, truth_text(result >> 16));
        case error:
            return add_text(place, error_text(result >> 16));
        }
    }

    // What every cell record starts with: its place and its format.
    std::pair<Place, quint16> read_place_and_format() {
        const Place place{.row = records_.read<quint16>(), .column = records_.read<quint16>()};
        return {place, records_.read<quint16>()};
    }

    Place read_place() { return read_place_and_format().first; }

    // Another sheet's cells are given out a row at a time, when the next row begins: a file holds
    // the cells of a row together.
    void begin_cell(Place place) {
        if (place.column >= biff::most_columns)
            throw damaged_file();
        if (other_ && !cells_.empty() && cells_.back().place.row != place.row)
            give_other_row();
    }

    void add(const Cell& cell) {
        begin_cell(cell.place);
        hold(sizeof(Cell));
        cells_.push_back(cell);
    }

    // Its text waits for the rows to be given out, when the column is known.
    void add_number(Place place, quint16 format, double number) {
        const bool general = format >= xf_formats_.size() || !xf_formats_[format];
        add({.place = place, .format = general ? no_format : format, .number = number});
    }

    void add_text(Place place, QString text) {
        if (text.isEmpty())
            return;
        begin_cell(place);
        hold(sizeof(Cell) + bytes_of(text));
        cells_.push_back({.place = place, .text = quint32(texts_.size())});
        texts_.push_back(std::move(text));
    }

    QByteArrayView stream_;
    const std::vector<bool>& numbers_;
    ReadRecords read_;
    RecordReader records_;
    std::vector<Sheet> sheets_;
    size_t active_ = 0;
    std::vector<QString> texts_; // the shared strings, then those that cells hold themselves
    size_t shared_count_ = 0;
    bool worked_out_ = false;       // a formula holds a result, or the file says they all do
    std::optional<Place> unworked_; // the first formula that holds an empty text
    std::map<quint16, NumberFormat> formats_;     // by number, each that a cell format names
    std::vector<const NumberFormat*> xf_formats_; // of each cell format; none for General
    std::vector<Cell> cells_;
    const RowTaker* other_ = nullptr; // of the other sheet being read
    bool enough_ = false;             // it has seen enough of that sheet
    qsizetype held_ = 0;
    qsizetype globals_held_ = 0;
};

} // namespace

QString read_active_sheet(QByteArrayView stream, const RowSink& sink,
                          const std::vector<bool>& numbers, const OtherSheetSink& others) {
    // The other sheets only say what was not read: one that cannot be read keeps no one from the
    // active sheet's rows, and a file of this many is too damaged for the rest to be worth a look.
    constexpr int most_unreadable_sheets = 1000;
    Workbook workbook(stream, numbers);
    workbook.read_active(sink);
    for (size_t sheet = 0, unreadable = 0;
         others && sheet < workbook.sheets().size() && unreadable < most_unreadable_sheets;
         ++sheet) {
        const Workbook::Sheet& other = workbook.sheets()[sheet];
        if (sheet == workbook.active() || !other.is_worksheet)
            continue;
        bool in_sink = false; // an Error thrown there is the sink's own, and passes through
        try {
            workbook.read_other(sheet, [&](int line, const QStringList& fields) {
                in_sink = true;
                const bool enough = others(other.name, line, fields);
                in_sink = false;
                return enough;
            });
        } catch (const Error&) {
            if (in_sink)
                throw;
            ++unreadable;
        }
    }
    return workbook.sheets()[workbook.active()].name;
}

} // namespace tallora
