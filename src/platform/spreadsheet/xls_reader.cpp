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

// The cells are gathered before any is given out, as a file may hold them in any order.
class ActiveSheet {
public:
    explicit ActiveSheet(QByteArrayView stream) : records_(stream, 0) {
        records_ = RecordReader(stream, read_globals());
        shared_count_ = texts_.size();
        cells_.reserve(stream.size() / usual_cell_bytes);
        read_cells();
        // A program that writes formulas without working them out leaves each holding an empty
        // text, and no `recalc_id`. Where the file has either, an empty text is a result.
        if (unworked_ && !worked_out_)
            throw Error(QString("第%1行第%2列的公式没有结果，请先用Excel或WPS打开并保存这个文件")
                            .arg(unworked_->row + 1)
                            .arg(unworked_->column + 1));
        if (!std::ranges::is_sorted(cells_, {}, &Cell::place))
            std::ranges::stable_sort(cells_, {}, &Cell::place);
    }

    void give_rows(const RowSink& sink, const std::vector<bool>& numbers) const {
        QStringList fields;
        for (auto cell = cells_.begin(); cell != cells_.end(); fields.clear()) {
            const int row = cell->place.row;
            for (; cell != cells_.end() && cell->place.row == row; ++cell) {
                const size_t column = cell->place.column;
                fields.resize(qsizetype(column));
                fields.append(field_of(*cell, column < numbers.size() && numbers[column]));
            }
            while (!fields.isEmpty() && fields.back().isEmpty()) // a format may show nothing
                fields.removeLast();
            if (!fields.isEmpty())
                sink(row + 1, fields);
        }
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

    // A number as its cell shows it, or plainly for a column of numbers.
    QString field_of(const Cell& cell, bool plainly) const {
        if (cell.text != no_text)
            return texts_[cell.text];
        if (cell.format == no_format)
            return number_text(cell.number);
        const NumberFormat& format = formats_[cell.format];
        return plainly ? format.plain_text(cell.number) : format.text(cell.number);
    }

    // Returns the offset of the active sheet.
    quint32 read_globals() {
        if (open_group(records_) != biff::globals)
            throw damaged_file();
        std::vector<quint32> sheets;
        std::optional<quint16> active;
        std::map<quint16, QString> patterns;
        std::vector<quint16> xf_patterns;
        bool from_1904 = false;
        for (Record type; (type = records_.next()) != Record::eof;) {
            if (type == Record::file_pass) {
                throw encrypted_file();
            } else if (type == Record::bound_sheet) {
                sheets.push_back(records_.read<quint32>());
            } else if (type == Record::window1 && !active) {
                records_.skip(10);
                active = records_.read<quint16>();
            } else if (type == Record::recalc_id) {
                worked_out_ = true;
            } else if (type == Record::date_mode) {
                from_1904 = records_.read<quint16>();
            } else if (type == Record::format) {
                const auto number = records_.read<quint16>();
                patterns[number] = records_.read_string();
            } else if (type == Record::xf) {
                records_.skip(2);
                xf_patterns.push_back(records_.read<quint16>());
            } else if (type == Record::sst) {
                records_.skip(4);
                for (auto count = records_.read<quint32>(); count && !records_.at_end(); --count)
                    texts_.push_back(records_.read_string());
            }
        }
        for (const quint16 pattern : xf_patterns) {
            const auto spelt = patterns.find(pattern);
            formats_.emplace_back(spelt == patterns.end() ? NumberFormat::built_in(pattern)
                                                          : spelt->second,
                                  from_1904);
        }
        if (active.value_or(0) >= sheets.size())
            throw damaged_file();
        return sheets[active.value_or(0)];
    }

    void read_cells() {
        if (open_group(records_) != biff::worksheet)
            throw Error("文件的当前页不是工作表");
        // A chart on the sheet is a group within the group, with cells of its own.
        for (int depth = 1; depth > 0;) {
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

    void add(const Cell& cell) {
        if (cell.place.column >= biff::most_columns)
            throw damaged_file();
        cells_.push_back(cell);
    }

    // Its text waits for the rows to be given out, when the column is known.
    void add_number(Place place, quint16 format, double number) {
        const bool general = format >= formats_.size() || formats_[format].is_general();
        add({.place = place, .format = general ? no_format : format, .number = number});
    }

    void add_text(Place place, QString text) {
        if (text.isEmpty())
            return;
        add({.place = place, .text = quint32(texts_.size())});
        texts_.push_back(std::move(text));
    }

    RecordReader records_;
    std::vector<QString> texts_; // the shared strings, then those that cells hold themselves
    size_t shared_count_ = 0;
    bool worked_out_ = false;           // a formula holds a result, or the file says they all do
    std::optional<Place> unworked_;     // the first formula that holds an empty text
    std::vector<NumberFormat> formats_; // of each cell format
    std::vector<Cell> cells_;
};

} // namespace

void read_active_sheet(QByteArrayView stream, const RowSink& sink,
                       const std::vector<bool>& numbers) {
    ActiveSheet(stream).give_rows(sink, numbers);
}

} // namespace tallora
