/*
 * Checks reading tab-separated text, from bytes to rows, and writing a line of it. The reader has
 * to find the encoding, split lines and quoted fields, and name the place of bytes it cannot
 * decode; columns marked as numeric also have their shown numbers made plain. Most checks compare
 * rows written as "line:field|field", where the line is the one in the file on which the row
 * starts. Calls of rows_of without a reader go through read_workbook, which must then notice by
 * itself that the file is text.
 */
#include "platform/core/text.h"
#include "platform/spreadsheet/number_text.h"
#include "platform/spreadsheet/scratch_file.h"
#include "platform/spreadsheet/text_writer.h"

#include <QStringEncoder>

namespace tallora {
namespace {

QByteArray encoded(const QString& text, const char* encoding) {
    // The encoder converts only when its result becomes a QByteArray, which the return type brings
    // about while the temporary encoder still lives. It adds no byte order mark, so callers put
    // U+FEFF in the text themselves.
    return QStringEncoder(encoding)(text);
}

TEST(TextTable, SplitsRecordsAndFields) {
    // Rows without content are skipped but still counted, and so are line breaks inside quotes:
    // the row after a three-line field is numbered 4. Empty fields are dropped only at the end of
    // a row. Quotes enclose a field only if they open it and the closing one ends it, so "A" grade
    // keeps its own. Fields past the 256th are dropped.
    const std::pair<QByteArray, Rows> cases[] = {
        {"", {}},
        {"a\tb\r\nc\nd\re", {"1:a|b", "2:c", "3:d", "4:e"}},
        {"\r\n\t\t\n\"\"\n\ta\t\t b \t\n", {"4:|a|| b "}},
        {"\"a\tb\"\t\"say \"\"x\"\"\"\t\"\"\"\"", {"1:a\tb|say \"x\"|\""}},
        {"\"a\r\nb\nc\"\td\r\ne", {"1:a\r\nb\nc|d", "4:e"}},
        {"12\" pipe\t1\nbend 3\"\t2", {"1:12\" pipe|1", "2:bend 3\"|2"}},
        {"\"A\" grade\t1\n\"open\t2\n\"b\"\t3\n\"",
         {"1:\"A\" grade|1", "2:\"open|2", "3:b|3", "4:\""}},
        {"a" + QByteArray(256, '\t') + "surplus\nb", {"1:a", "2:b"}}};
    for (const auto& [bytes, rows] : cases)
        EXPECT_EQ(rows_of(bytes, read_text_table), rows);
}

TEST(TextTable, ReadsEveryEncodingWithOrWithoutItsMark) {
    const QString text = "名称\t上海一号\r\n𠮷镕\t5€\r\n";
    const Rows rows{"1:名称|上海一号", "2:𠮷镕|5€"};
    EXPECT_EQ(rows_of(to_gbk(text)), rows);
    for (const char* encoding : {"UTF-8", "UTF-16LE", "UTF-16BE"})
        for (const QString& mark : {u""_qs, u"\uFEFF"_qs})
            EXPECT_EQ(rows_of(encoded(mark + text, encoding)), rows) << encoding;
    // Short files, where a byte or two tell the encoding: a euro sign the only byte above ASCII,
    // and the zeros of the tab and line break in UTF-16.
    const std::pair<QByteArray, Rows> short_files[] = {
        {"\x80\x81\x80\x80", {"1:€亐€"}},
        {"5\x80", {"1:5€"}},
        {encoded("名称\t单位\n", "UTF-16LE"), {"1:名称|单位"}}};
    // In the first file 80 stands for a euro sign by itself but is also the second byte of the
    // pair 81 80, so the bytes must be taken from the left: 80, 81 80, 80.
    for (const auto& [bytes, short_rows] : short_files)
        EXPECT_EQ(rows_of(bytes), short_rows) << bytes.toHex().data();
}

TEST(TextTable, TellsShortFilesOfOneEncodingFromTheOther) {
    // Some of these read plausibly either way. In GBK, 联通 is C1 AA CD A8, which has the shape of
    // two UTF-8 characters, and 锘坷 begins with EF BB BF, the UTF-8 mark.
    for (const QString text : {"联通",   "茅台", "小票",  "皓博",     "台",     "3楼",   "A4纸",
                               "10cm木", "中文", "毛巾",  "寄灞辩讲", "敫届熬", "锘坷",  "Café",
                               "Müller", "30°C", "10×20", "Φ12",      "5m³",    "Москва"}) {
        EXPECT_EQ(rows_of(to_gbk(text + "\t1")), Rows{"1:" + text + "|1"});
        EXPECT_EQ(rows_of(text.toUtf8() + "\t1"), Rows{"1:" + text + "|1"});
    }
}

TEST(TextTable, NamesThePlaceOfBytesThatAreNoText) {
    const QString start = "名称\t单位\n\"两\n行\"\n毛巾\t";
    const QByteArray files[] = {to_gbk(start) + "\xFF\n",
                                to_gbk(start) + "\xCC\tb",
                                to_gbk(start + "条").chopped(1),
                                to_gbk(start) + QByteArray(2, '\0') + "\n",
                                start.toUtf8() + "\xCC\xF5\n",
                                (start + "条").toUtf8().chopped(1),
                                encoded(u'\uFEFF' + start + "条", "UTF-16LE").chopped(1),
                                encoded(u'\uFEFF' + start + "𠮷", "UTF-16BE").chopped(2),
                                to_gbk(start) + "\x1A\tb\n"};
    for (const QByteArray& file : files)
        EXPECT_THAT(refusal_of(file, read_text_table), testing::HasSubstr("第4行第2列"))
            << file.toHex().data();
}

// As LibreOffice saves a sheet as text: each number as its cell shows it, here in the second
// column, and after the last line the end mark that DOS put there.
TEST(TextTable, TakesANumberAsASpreadsheetSavesItsCell) {
    const QByteArray file = fixture("shown_libreoffice.txt");
    EXPECT_EQ(rows_of(file, read_text_table).front(), "1:货1|￥25.00");
    EXPECT_EQ(plain_rows_of(file, {false, true}, true),
              (Rows{"1:货1|25.00", "2:货2|25", "3:货3|1234.50", "4:货4|0.15", "5:货5|-5.00",
                    "6:货6|-5.00", "7:货7|-25.00", "8:货8|0.125"}));

    // A lone dash, with or without a currency sign, is how a cell shows zero. Brackets mean minus,
    // so (5%) is -0.05, but brackets around a sign are not a number. Whatever is not recognised
    // comes back unchanged, such as 1,5, whose comma does not set off three digits.
    const std::pair<QString, QString> others[] = {{" ¥ -1,234 ", "-1234"},
                                                  {" -   ", "0"},
                                                  {" ￥-   ", "0"},
                                                  {"-", "0"},
                                                  {"1.50E+03", "1500"},
                                                  {"-2.5e-3", "-0.0025"},
                                                  {"1.2345E+02", "123.45"},
                                                  {"1E+20", "100000000000000000000"},
                                                  {"E+03", "E+03"},
                                                  {"(-)", "(-)"},
                                                  {"-%", "-%"},
                                                  {"25.00€", "25.00"},
                                                  {"(5%)", "-0.05"},
                                                  {".5", ".5"},
                                                  {"¥", "¥"},
                                                  {"5箱", "5箱"},
                                                  {"1,5", "1,5"},
                                                  {"(-5)", "(-5)"},
                                                  {"--5", "--5"},
                                                  {"¥¥5", "¥¥5"},
                                                  {"1,234,56", "1,234,56"}};
    for (const auto& [shown, plain] : others)
        EXPECT_EQ(plain_number(shown), plain) << shown.toStdString();
}

TEST(TextLine, QuotesOnlyWhereItMustAndReadsBack) {
    // Only a tab, a quote or a line break calls for quotes, and spaces at the ends do not. A quote
    // inside is doubled, so 12" is written "12""". The line is in GBK, with the euro sign as the
    // single byte 80.
    const QByteArray line = text_line({"中", "", "a\tb", "12\"", "x\r\ny", " 1,5€ "});
    EXPECT_EQ(line.toStdString(), "\xD6\xD0\t\t\"a\tb\"\t\"12\"\"\"\t\"x\r\ny\"\t 1,5\x80 \r\n");
    EXPECT_EQ(rows_of(line), Rows{"1:中||a\tb|12\"|x\r\ny| 1,5€ "});
}

} // namespace
} // namespace tallora
