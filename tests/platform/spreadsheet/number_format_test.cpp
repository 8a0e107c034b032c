/*
 * Checks how NumberFormat turns a number into text under a spreadsheet pattern. Its text method
 * gives what the cell shows, with symbols, grouping and padding, while plain_text gives a bare
 * number fit for a numeric column. Both are run over tables of pattern, number and expected
 * result, in which some patterns come from built_in by their index. Dates are day counts, whose
 * start depends on the flag passed to the constructor.
 */
#include "platform/spreadsheet/number_format.h"
#include "support/printers.h"

namespace tallora {
namespace {

TEST(NumberFormat, ShowsANumberAsItsCellDoes) {
    const struct {
        // Each comma after the last digit place divides by a thousand, so "#,##0," shows 1234567
        // as 1,235. A ? with no digit to show leaves a space, and a fraction pattern such as "#
        // ?/?" shows the number as General does.
        QString pattern;
        // Rounding goes by the decimal digits, half away from zero: 1.005 gives 1.01 although the
        // double lies just below it. Day 61 is 1 March 1900 because the count includes a 29
        // February that year never had. Times are cut to the minute but rounded to the second: one
        // second before 10:30 is 10:29 in h:mm, while 0.4 seconds before it is 10:30:00 in
        // h:mm:ss.
        double number;
        QString shown;
    } cases[] = {
        {"General", 5718888888, "5718888888"},
        {"General", 0.1 + 0.2, "0.3"},
        {"@", 12.5, "12.5"},
        {"0", 12.5, "13"},
        {"0", -12.5, "-13"},
        {"0.00", 12.345, "12.35"},
        {"0.00", 1.005, "1.01"},
        {"0.00", 0, "0.00"},
        {"#.00", 0.5, ".50"},
        {"#.00", 12.5, "12.50"},
        {"0.0#", 1.5, "1.5"},
        {"0.0#", 1.234, "1.23"},
        {"0.??", 1.5, "1.5 "},
        {"#,##0.00", 1234567.891, "1,234,567.89"},
        {"#,##0", 999.5, "1,000"},
        {"#,##0", 12, "12"},
        {"#,###", 0, ""},
        {"#,##0,", 1234567, "1,235"},
        {"0.0,,", 1234567, "1.2"},
        {"00000000000", 5718888888, "05718888888"},
        {"000000", 571, "000571"},
        {"000-0000", 5718888, "571-8888"},
        {"0%", 0.125, "13%"},
        {"0.0%", 0.5, "50.0%"},
        {"0.00E+00", 12345, "1.23E+04"},
        {"0.00E+00", 0.000123, "1.23E-04"},
        {"0.0E+00", 9.99, "1.0E+01"},
        {"##0.0E+0", 12345, "12.3E+3"},
        {"0.00\"元\"", 12.345, "12.35元"},
        {"\\$0", 5, "$5"},
        {"0_);(0)", 5, "5 "},
        {"[$¥-804]#,##0.00", 5, "¥5.00"},
        {"[Red][<0]0.00", -1, "1.00"},
        {"[>5]0.0", -2, "-2"}, // for which no section is: General
        {"[>=100]0;[<0]0.0", 2.5, "2.5"},
        {"[>= 1E2]0;0.00", 100, "100"},
        {"[<>0]0.0;0.00", 0, "0.00"},
        {NumberFormat::built_in(7), -1234.5, "¥-1,234.50"},
        {"0;(0);\"零\"", -5, "(5)"},
        {"0;(0);\"零\"", 0, "零"},
        {"0;;", -5, ""},
        {"# ?/?", 1.5, "1.5"},
        {NumberFormat::built_in(14), 45366, "2024-03-15"},
        {"yyyy\"年\"m\"月\"d\"日\"", 45366, "2024年3月15日"},
        {"m/d/yy", 45366, "3/15/24"},
        {"yyyy-mm-dd hh:mm:ss", 45366.5, "2024-03-15 12:00:00"},
        {"yyyy-mm-dd", 1, "1900-01-01"},
        {"yyyy-mm-dd", 61, "1900-03-01"},
        {"yyyy-mm-dd", -1, "-1"},
        {"mmm dddd", 45366, "3月 星期五"},
        {"h:mm AM/PM", 0.75, "6:00 PM"},
        {"h:mm AM/PM", 0.5, "12:00 PM"},
        {"h:mm", 0.4375 - 1.0 / 86400, "10:29"},
        {"h:mm:ss", 0.4375 - 0.4 / 86400, "10:30:00"},
        {NumberFormat::built_in(34), 0.25, "上午6时00分"},
        {"[h]:mm:ss", 1.5, "36:00:00"},
        {"mm:ss.0", 61.25 / 86400, "01:01.3"},
        {NumberFormat::built_in(99), 2.5, "2.5"},
    };
    for (const auto& [pattern, number, shown] : cases)
        EXPECT_EQ(NumberFormat(pattern).text(number), shown)
            << pattern.toStdString() << " " << number;
}

// For a column of numbers: the number as shown, but with its sign and nothing around it.
TEST(NumberFormat, WritesTheNumberShownPlainly) {
    const struct {
        QString pattern;
        double number;
        // Percentages go back to a fraction after rounding: 0.155 under 0% shows as 16% and is
        // written 0.16. Brackets become a minus sign, but a value rounded to zero gets none. Where
        // the pattern shows a date, an exponent or no digits at all, the number itself is written,
        // so 12345 under 0.00E+00 does not shrink to 12300.
        QString plain;
    } cases[] = {
        {"General", 12.345, "12.345"},
        {"0.00", 12.345, "12.35"},
        {"#,##0.00;[Red]#,##0.00", -500, "-500.00"},
        {"0;[Red]0", -3, "-3"},
        {"0.00_);(0.00)", -5, "-5.00"},
        {NumberFormat::built_in(7), 12.5, "12.50"},
        {NumberFormat::built_in(44), 0, "0"},
        {NumberFormat::built_in(44), -0.001, "0.00"},
        {"0%", 0.155, "0.16"},
        {"0.00\"元\"", 12.5, "12.50"},
        {"#,###", 0, "0"},
        {"00000000000", 5718888888, "5718888888"},
        {"0.00E+00", 12345, "12345"},
        {"yyyy-mm-dd", 45366, "45366"},
        {"# ?/?", 1.5, "1.5"},
        {"[>=100]0;[<0]0.0", 2.5, "2.5"},
        {"[>= 1E2]0;0.00", 2.5, "2.50"},
        {";;;", 2.5, "2.5"},
        {"0.00;;", -1.25, "-1.25"},
        {"[<=1]\"免费\";0.00", 0.5, "0.5"},
    };
    for (const auto& [pattern, number, plain] : cases)
        EXPECT_EQ(NumberFormat(pattern).plain_text(number), plain)
            << pattern.toStdString() << " " << number;
}

TEST(NumberFormat, CountsDaysFrom1904WhereTheWorkbookDoes) {
    // The 1904 count runs 1462 days behind the other: 43904 here is the same day as 45366 in the
    // table above.
    EXPECT_EQ(NumberFormat(u"yyyy-mm-dd", true).text(43904), "2024-03-15");
}

} // namespace
} // namespace tallora
