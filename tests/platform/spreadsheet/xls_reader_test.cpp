#include "platform/spreadsheet/compound_file.h"
#include "platform/spreadsheet/records.h"
#include "platform/spreadsheet/scratch_file.h"
#include "platform/spreadsheet/sectors.h"
#include "platform/spreadsheet/xls_writer.h"
#include "support/timing.h"

#include <QElapsedTimer>
#include <QtEndian>
#include <cerrno>
#include <cstring>

namespace tallora {
namespace {

QByteArray workbook(const QByteArray& globals, const QByteArray& cells, const char* kind = "10") {
    const QByteArray eof = records({{0x0A, ""}});
    QByteArray offset(4, '\0');
    qToLittleEndian(quint32(20 + globals.size()), offset.data());
    offset = offset.toHex();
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
    EXPECT_EQ(plain_rows_of(fixture("formats_xlwt.xls"), {false, true, true, true})[1],
              "2:2024-03-15|5718888888|12.35|0.50|13800138000|2024-03-15|18:00");
}

// As LibreOffice shows them: the section whose condition the number meets, or the rest's, and the
// minus sign only in the first. In a column of numbers each keeps its sign.
TEST(XlsReader, ChoosesTheSectionOfANumberByItsCondition) {
    EXPECT_EQ(rows_of(fixture("conditions_xlwt.xls")),
              (Rows{"1:2.50|150|5.00", "2:0.125|1.50", "3:3.46|免费|免费", "4:150|5.0|5.00",
                    "5:-5.0|5.00|0.500", "6:150|5.00|5.0"}));
    EXPECT_EQ(plain_rows_of(fixture("conditions_xlwt.xls"), {true, true, true}),
              (Rows{"1:2.50|150|-5.00", "2:0.125|1.50", "3:3.46|0|-1", "4:150|-5.0|5.00",
                    "5:-5.0|5.00|0.500", "6:150|5.00|-5.0"}));
}

TEST(XlsReader, GivesTheRowsOfTheOtherSheetsWhereAsked) {
    Rows others;
    const QString active = read_workbook(
        ScratchFile(fixture("cells_xlwt.xls")).fileName(), [](int, const QStringList&) {}, {},
        [&](const QString& sheet, int line, const QStringList& fields) {
            others.push_back(sheet + u':' + QString::number(line) + u':' + fields.join(u'|'));
            return false;
        });
    EXPECT_EQ(active, "中");
    EXPECT_EQ(others, (Rows{"前:1:不是这一页", "后:1:也不是这一页"}));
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

// The other sheets only say what was not read: one beyond the stream, or one found damaged after
// it has given a row, keeps no one from the rows.
TEST(XlsReader, LoadsTheActiveSheetWhereAnotherCannotBeRead) {
    const QByteArray eof = records({{0x0A, ""}});
    const QByteArray active = numbers_sheet(1);
    const QByteArray damaged_after_a_row =
        numbers_sheet(5).chopped(eof.size()) + records({{0xFD, "0100 0100 0000 00000000"}}) + eof;
    const struct {
        QByteArray file;
        Rows rows;
        int rows_of_others;
    } cases[] = {
        {compound_file({records({{0x809, "0006 0500"}, {0x85, "1C000000"}, {0x85, "FFFFFF00"}}),
                        eof, records({{0x809, "0006 1000"}}), three, eof}),
         Rows{"1:3"}, 0},
        {listing({0, active.size()}, active + damaged_after_a_row), Rows{"1:0"}, 1}};
    for (const auto& [file, expected, expected_of_others] : cases) {
        Rows rows;
        int rows_of_others = 0;
        EXPECT_NO_THROW(read_workbook(
            ScratchFile(file).fileName(),
            [&](int line, const QStringList& fields) {
                rows.push_back(QString::number(line) + u':' + fields.join(u'|'));
            },
            {}, [&](const QString&, int, const QStringList&) { return ++rows_of_others, false; }));
        EXPECT_EQ(rows, expected);
        EXPECT_EQ(rows_of_others, expected_of_others);
    }
}

Rows others_of(const QByteArray& file, bool enough_at_first) {
    Rows others;
    read_workbook(
        ScratchFile(file).fileName(), [](int, const QStringList&) {}, {},
        [&](const QString& sheet, int line, const QStringList& fields) {
            others.push_back(sheet + u':' + QString::number(line) + u':' + fields.join(u'|'));
            return enough_at_first;
        });
    return others;
}

// Sheet entries that share a sheet read none of it again, so a thousand entries of one sheet take
// no longer than one.
TEST(XlsReader, ReadsNoRecordTwiceHoweverTheSheetsAreListed) {
    const QByteArray sheet = numbers_sheet(200'000);
    const auto seconds_of = [&](int entries) {
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(others_of(listing(std::vector<qsizetype>(entries, 0), sheet), false), Rows{});
        return timer.elapsed() / 1000.0;
    };
    const double once = seconds_of(1);
    EXPECT_LT(seconds_of(1000), 2 * once + 0.2);

    // The second and third entries share a sheet, the fourth shares the active one.
    const QByteArray three_rows = numbers_sheet(12);
    const QByteArray file =
        listing({0, three_rows.size(), three_rows.size(), 0}, three_rows.repeated(2));
    EXPECT_EQ(others_of(file, false), (Rows{"S1:1:0|1|2|3", "S1:2:4|5|6|7", "S1:3:8|9|10|11"}));
    // Another sheet is read only until the sink has seen enough of it.
    EXPECT_EQ(others_of(file, true), Rows{"S1:1:0|1|2|3"});
    const QByteArray large_other = listing({0, three_rows.size()}, three_rows + sheet);
    const auto seconds_until = [&](bool enough_at_first) {
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(others_of(large_other, enough_at_first).size(), enough_at_first ? 1 : 50'000);
        return timer.elapsed() / 1000.0;
    };
    const double whole = seconds_until(false), first_row = seconds_until(true);
    EXPECT_LT(first_row, whole / 3);
}

// However many sheets a workbook lists, and wherever they point, it reads in about the time of a
// workbook of rows of its size: one of 50,000 small sheets that each hold a row, one of 2,000,000
// entries of one sheet, and one of 1,500,000 entries that each point at a record of their own that
// begins no sheet.
TEST(XlsReader, ReadsManySheetsInTheTimeOfRowsOfTheSameSize) {
    const QByteArray small = numbers_sheet(1);
    const QByteArray eof = records({{0x0A, ""}});
    std::vector<qsizetype> places, apart{0};
    for (qsizetype sheet = 0; sheet < 50'000; ++sheet)
        places.push_back(sheet * small.size());
    for (qsizetype entry = 0; entry < 1'500'000; ++entry)
        apart.push_back(small.size() + entry * eof.size());
    const QByteArray many = listing(places, small.repeated(50'000));
    const QByteArray shared = listing(std::vector<qsizetype>(2'000'000, 0), small, false);
    const QByteArray unread = listing(apart, small + eof.repeated(1'500'000), false);
    const auto seconds_of = [](const QByteArray& file, qsizetype others_with_rows) {
        const ScratchFile scratch(file);
        return fastest_of_two([&] {
            qsizetype others = 0;
            read_workbook(
                scratch.fileName(), [](int, const QStringList&) {}, {},
                [&](const QString&, int, const QStringList&) { return ++others, true; });
            EXPECT_EQ(others, others_with_rows);
        });
    };
    for (const auto& [file, others_with_rows] :
         {std::pair(many, 49'999), std::pair(shared, 0), std::pair(unread, 0)}) {
        const double rows = seconds_of(listing({0}, numbers_sheet(int(file.size() / 18))), 0);
        EXPECT_LT(seconds_of(file, others_with_rows), 3 * rows + 0.1) << file.size();
    }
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

// The program's own export of 400,000 figures, whose directory lies in the 110th table, past those
// that the header lists; and a workbook in sectors of 4096 bytes, as some programs save one.
TEST(XlsReader, ReadsAContainerOfAnyLengthAndEitherSectorSize) {
    constexpr int columns = 8, rows = 50'000;
    XlsWriter writer(std::vector<XlsWriter::Column>(columns, {.caption = "数", .is_number = true}));
    QStringList last;
    for (int row = 0; row < rows; ++row) {
        std::vector<Value> figures;
        last.clear();
        for (int figure = row * columns; figure < (row + 1) * columns; ++figure) {
            figures.emplace_back(figure);
            last << QString::number(figure);
        }
        writer.add_row(figures);
    }
    const QByteArray large = writer.finish();
    constexpr int directory = 0x30, sectors_per_table = 512 / 4;
    EXPECT_EQ(qFromLittleEndian<quint32>(large.data() + directory) / sectors_per_table, 109);
    const Rows read = rows_of(large);
    EXPECT_EQ(read.size(), rows + 1);
    EXPECT_EQ(read.back(), QString::number(rows + 1) + u':' + last.join(u'|'));

    // Its 4096 bytes lie in sectors of their own, not among those of small streams.
    const QByteArray cells = fixture("cells_xlwt.xls");
    const QByteArray stream = workbook_stream(cells);
    Sectors sectors(4096);
    const quint32 start = sectors.put(stream);
    const quint32 entries = sectors.put(
        Entry{.name = "Root Entry", .kind = Entry::root, .child = 1}.bytes() +
        Entry{.name = "Workbook", .kind = Entry::stream, .start = start, .size = 4096}.bytes());
    EXPECT_EQ(stream.size(), 4096);
    EXPECT_EQ(rows_of(sectors.file(entries)), rows_of(cells));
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
        {records({{0x209, "0000 1000 0000"}}), "Excel 95"},
        {records({{0x409, "0000 1000 0000"}}), "Excel 95"},
        {"PK\x03\x04", ".xlsx"},
        {"\r\n<HTML><table>", "HTML"},
        {"<table><tr><td>茶</td></tr></table>", "HTML"},
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?>", "XML"}};
    for (const auto& [file, reason] : cases)
        EXPECT_THAT(refusal_of(file), testing::HasSubstr(reason));
    EXPECT_EQ(refusal_of("<无>\t1"), "");

    // The test's own memory: a file that opens, for root too, but whose first page no read reaches.
    EXPECT_EQ(refusal_at("/proc/self/mem"),
              "/proc/self/mem：" + QString::fromLocal8Bit(std::strerror(EIO)).toStdString());
}

// Cell formats that each name the format of number 164, and a number at A1 in the last of them.
QByteArray formats_of(quint16 count, const QString& pattern) {
    const auto hex = [](quint16 number) {
        QByteArray bytes(2, '\0');
        qToLittleEndian(number, bytes.data());
        return bytes.toHex();
    };
    const QByteArray globals =
        records({{0x41E, "A400" + hex(pattern.size()) + "00" + pattern.toLatin1().toHex()}}) +
        records({{0xE0, "0000 A400" + QByteArray(32, '0')}}).repeated(count);
    return workbook(globals, records({{0x203, "0000 0000" + hex(count - 1) + "713D0AD7A3B02840"}}));
}

// The reader holds each number format once, whatever names it, and refuses a file that would make
// it hold more than it may: a format longer than spreadsheets spell, or too many strings.
TEST(XlsReader, RefusesAFileTooComplexToHold) {
    const long peak = peak_mebibytes();
    EXPECT_EQ(rows_of(formats_of(20'000, QString(251, u'#') + "0.00")), Rows{"1:12.35"});
    EXPECT_LT(peak_mebibytes() - peak, 16);

    EXPECT_THAT(refusal_of(formats_of(3'000, QString(30'000, u'#') + "0.00")),
                testing::HasSubstr("文件过于复杂，无法读取：数字格式长于255个字符"));

    constexpr int per_record = 21'845; // empty strings, of three bytes each
    const QByteArray strings = QByteArray(3 * per_record, '\0').toHex();
    QByteArray many = records({{0x809, "0006 0500"}, {0xFC, QByteArray(16, 'F')}});
    for (int record = 0; record < 300; ++record)
        many += records({{0x3C, strings}});
    EXPECT_THAT(refusal_of(many), testing::HasSubstr("文件过于复杂，无法读取：内容超过128 MB"));
}

// What the other sheets' sink throws is no sheet that cannot be read.
TEST(Reading, LetsWhatTheSinkThrowsPass) {
    for (const QByteArray& file : {fixture("cells_xlwt.xls"), QByteArray("a\tb")})
        EXPECT_THROW(read_workbook(ScratchFile(file).fileName(),
                                   [](int, const QStringList&) { throw StepError("", ""); }),
                     StepError);
    try {
        read_workbook(
            ScratchFile(fixture("cells_xlwt.xls")).fileName(), [](int, const QStringList&) {}, {},
            [](const QString&, int, const QStringList&) -> bool { throw StepError("步", "原因"); });
        ADD_FAILURE() << "nothing thrown";
    } catch (const StepError& error) {
        EXPECT_EQ(error.message + error.reason(), "步原因");
    }
}

} // namespace
} // namespace tallora
