#include "platform/spreadsheet/compound_file.h"
#include "platform/spreadsheet/scratch_file.h"

namespace tallora {
namespace {

// For what no writer at hand makes. Records are given as their type and their bytes in hex.
QByteArray records(std::initializer_list<std::pair<int, QByteArray>> list) {
    QByteArray out;
    for (const auto& [type, hex] : list) {
        const QByteArray body = QByteArray::fromHex(hex);
        out.append(type).append(type >> 8).append(body.size()).append('\0').append(body);
    }
    return out;
}

QByteArray workbook(const QByteArray& globals, const QByteArray& cells, const char* kind = "10") {
    const QByteArray eof = records({{0x0A, ""}});
    const QByteArray offset = QByteArray(1, 20 + globals.size()).toHex() + "000000";
    return compound_file({records({{0x809, "0006 0500"}, {0x85, offset}}), globals, eof,
                          records({{0x809, QByteArray("0006") + kind + "00"}}), cells, eof});
}

QByteArray with_stream_named(const QString& name) {
    const auto entry = [](const QString& text) {
        const QString padded = text.leftJustified(32, u'\0') + QChar(int(text.size() + 1) * 2);
        return QByteArray(reinterpret_cast<const char*>(padded.utf16()), padded.size() * 2);
    };
    return fixture("cells_xlwt.xls").replace(entry("Workbook"), entry(name));
}

TEST(XlsReader, ReadsEveryKindOfConstantFromTheActiveSheet) {
    EXPECT_EQ(rows_of(fixture("cells_xlwt.xls")),
              (Rows{"1:名称|Café||两\n行|𠮷", "2:7|-7|12.34|-0.05|0.5|0",
                    "3:13800138000|0.3|1000000000000000000000|-0.00000015|0.666666666666667|"
                    "123456789012346000",
                    "5:|TRUE|FALSE|42", "65536:末行"}));
}

TEST(XlsReader, ReadsNumbersAsTheirFormatsShowThem) {
    EXPECT_EQ(rows_of(fixture("formats_xlwt.xls"))[1],
              "2:2024-03-15|05718888888|12.35|50%|13800138000|2024-03-15|18:00");

    // And plainly in the columns of numbers, here the second to the fourth.
    Rows plain;
    read_workbook(ScratchFile(fixture("formats_xlwt.xls")).fileName(),
                  [&](int line, const QStringList& fields) {
                      plain.push_back(QString::number(line) + u':' + fields.join(u'|'));
                  },
                  {false, true, true, true});
    EXPECT_EQ(plain[1], "2:2024-03-15|5718888888|12.35|0.50|13800138000|2024-03-15|18:00");
}

// A formula at A1 that holds 3, and one at B1 that holds an empty text.
const QByteArray three = records({{0x06, "0000 0000 0000 0000000000000840 0000 00000000 0000"}});
const QByteArray empty = records({{0x06, "0000 0100 0000 030000000000FFFF 0000 00000000 0000"}});

TEST(XlsReader, ReadsTheStoredResultsOfFormulas) {
    EXPECT_EQ(
        rows_of(fixture("formulas_libreoffice.xls")),
        (Rows{"1:7|-7|12.34|13800138000", "2:合计|10.5|TRUE|#DIV/0!||#N/A", "3:7个", "4:合计个"}));
    EXPECT_EQ(rows_of(workbook({}, three + empty)), Rows{"1:3"});
}

TEST(XlsReader, ReadsSharedStringsThatRunOverSeveralRecords) {
    const Rows rows{"1:" + QString("ab").repeated(4500), "2:" + QString("汉字").repeated(2500),
                    "3:" + QString("细粗").repeated(1100), "4:尾"};
    EXPECT_EQ(rows_of(fixture("strings_xlwt.xls")), rows);
    EXPECT_EQ(rows_of(fixture("strings_libreoffice.xls")), rows);
}

TEST(XlsReader, ReadsTheRarerRecords) {
    // The first string turns wide half-way; its run and phonetic guide go on in a third record.
    const QByteArray strings = records({{0xFC, "02000000 02000000 0200 0C 0100 03000000 61"},
                                        {0x3C, "01 2D4E 0000"},
                                        {0x3C, "0000 FFFFFF 0100 00 62"}});
    const QByteArray cells = records({{0x204, "0100 0100 0000 0100 01 8765"}, // out of order
                                      {0x809, "0006 2000"},                   // a chart
                                      {0x27E, "0500 0000 0000 06000000"},
                                      {0x0A, ""},
                                      {0xD6, "0100 0000 0000 0100 00 63 01 0000"},
                                      {0xFD, "0000 0000 0000 00000000"},
                                      {0xFD, "0000 0100 0000 01000000"}});
    EXPECT_EQ(rows_of(workbook(strings, cells)), (Rows{"1:a中|b", "2:c|文"}));
    EXPECT_EQ(rows_of(with_stream_named("WORKBOOK")).size(), 5);
}

TEST(XlsReader, SaysWhyItCannotReadAFile) {
    const std::pair<QByteArray, const char*> cases[] = {
        {"", "空"},
        {fixture("strings_xlwt.xls").left(20'000), "损坏"},
        {workbook({}, records({{0xFD, "0000 0000 0000 00000000"}})), "损坏"},
        {workbook({}, records({{0x27E, "0000 0001 0000 06000000"}})), "损坏"},
        {workbook({}, {}, "20"), "不是工作表"},
        {workbook(records({{0x2F, "0100"}}), {}), "加密"},
        {with_stream_named("EncryptedPackage"), "加密"},
        {with_stream_named("WordDocument"), "不是Excel"},
        {with_stream_named("Book"), "Excel 95"},
        {fixture("formula_xlwt.xls"), "第2行第4列的公式没有结果"},
        {workbook({}, empty), "第1行第2列的公式没有结果"},
        {compound_file({records({{0x809, "0005 0500"}})}), "Excel 95"},
        {records({{0x409, "0000 1000 0000"}}), "Excel 95"},
        {"PK\x03\x04", ".xlsx"},
        {"\r\n<HTML><table>", "HTML"},
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?>", "XML"}};
    for (const auto& [file, reason] : cases)
        EXPECT_THAT(refusal_of(file), testing::HasSubstr(reason));
    EXPECT_EQ(refusal_of("<无>\t1"), "");
}

TEST(Reading, LetsWhatTheSinkThrowsPass) {
    for (const QByteArray& file : {fixture("cells_xlwt.xls"), QByteArray("a\tb")})
        EXPECT_THROW(read_workbook(ScratchFile(file).fileName(),
                                   [](int, const QStringList&) { throw StepError("", ""); }),
                     StepError);
}

} // namespace
} // namespace tallora
