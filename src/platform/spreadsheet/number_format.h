#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace tallora {

// A cell's number as the cell shows it, under a number format as a spreadsheet spells it:
// "#,##0.00", "000000", "0.0%", "0.00E+00", "yyyy-mm-dd hh:mm:ss", "0.00\"元\"", with sections for
// negative numbers and zero after ";", or with conditions such as "[>=100]" in the first two and
// the rest for numbers that meet neither. Numbers go by their 15 significant digits and round half
// away from zero. General, and fractions, show as `number_text` does; so do dates before 1900.
class NumberFormat {
public:
    explicit NumberFormat(QStringView pattern = u"General", bool dates_from_1904 = false);

    // What a workbook means by a format's number where it does not spell the format out; General
    // for a number that it does not know. The short date is spelt as this program spells dates.
    static QString built_in(int number);

    bool is_general() const { return sections_.empty(); }

    QString text(double number) const;

    // The number that the cell shows, written plainly for a column of numbers: with its sign and to
    // the places shown, without grouping, currency, percent sign or other text. A date, a time, a
    // fraction and an exponent leave the number as `number_text` writes it.
    QString plain_text(double number) const;

    struct Token {
        enum Kind : char {
            literal,
            digit, // `code` is the placeholder: '0', '#' or '?'
            point,
            comma,
            percent,
            exponent, // `code` is its sign, '+' or '-'
            general,  // also "@"
            year,
            month,
            day,
            hour,
            minute,
            second,
            half_day, // `text` is "AM/PM", "A/P" or "上午/下午", as written
            elapsed,  // `code` is 'h', 'm' or 's'
            slash,
        } kind;
        QChar code = {};
        int count = 1; // of the letters of a date or time part
        QString text = {};
    };

    // "[>=100]": a section for the numbers that compare so.
    struct Condition {
        enum Comparison : char { less, less_or_equal, equal, not_equal, greater_or_equal, greater };
        Comparison comparison;
        double operand;

        bool holds(double number) const;
    };

    struct Section {
        std::vector<Token> tokens;
        std::optional<Condition> condition;
    };

private:
    struct Choice {
        const Section* section; // none where no section is for the number: it shows as General
        bool with_sign;         // or the section shows its size only
    };

    Choice section_for(double number) const;
    QString number_text(const std::vector<Token>& tokens, double number) const;
    QString date_text(const std::vector<Token>& tokens, double number) const;

    std::vector<Section> sections_; // none for General
    bool dates_from_1904_;
};

} // namespace tallora
