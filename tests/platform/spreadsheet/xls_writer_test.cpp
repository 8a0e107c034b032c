/*
 * Writes workbooks with XlsWriter and checks them from outside, through a Python script that reads
 * the bytes back. A test adds rows, takes the bytes from finish() and hands them to dump(), whose
 * JSON it compares as text through json(). The writer's limits show in the Error it throws.
 */
#include "platform/spreadsheet/scratch_file.h"
#include "platform/spreadsheet/xls_writer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

namespace tallora {
namespace {

// Anything the script writes to standard error fails the test, even where its output still parses.
QJsonDocument dump(const QByteArray& bytes, const QStringList& options = {}) {
    const ScratchFile file(bytes);
    QProcess python;
    python.start("/usr/bin/python3", QStringList(TESTS_DIR "/support/dump_xls.py")
                                         << options << file.fileName());
    EXPECT_TRUE(python.waitForFinished(120'000));
    EXPECT_EQ(python.readAllStandardError().toStdString(), "");
    return QJsonDocument::fromJson(python.readAllStandardOutput());
}

std::string json(const QJsonValue& array) {
    return QJsonDocument(array.toArray()).toJson(QJsonDocument::Compact).toStdString();
}

TEST(XlsWriter, WritesNumbersAsNumbersAndTextAsText) {
    XlsWriter writer({{"编号", 70}, {"金额", 140, "#,##0.00", true}, {"数量", 7, "", true}});
    writer.add_row({"007", -1234567.89_d, qint64(13800138000)});
    writer.add_row({});
    // The value decides the kind of cell, not the column: 5 stays a number under 编号, and "007"
    // stays text under 数量.
    writer.add_row({5, "", "007"});
    writer.add_row({"=𠮷", Value(), 0.000001_d});
    // 2^53 + 1 millionths, a whole number that no double holds, yet the cell gives back every
    // digit.
    writer.add_row({Value(), Decimal::from_millionths(9'007'199'254'740'993)});
    writer.add_row({Value(), 1.125_d, 2.5_d}, {"", "#,##0.000", "0.0"}); // of their own
    const QByteArray file = writer.finish();

    EXPECT_EQ(json(dump(file).array()),
              R"([[["编号","金额","数量"],["007",-1234567.89,13800138000],[null,null,null],)"
              R"([5,null,"007"],["=𠮷",null,1e-06],[null,9007199254.740993,null],)"
              R"([null,1.125,2.5]]])");
    // Widths come out as 256 for each 7 given: 70, 140 and 7 become 2560, 5120 and 256.
    const QJsonValue styles = dump(file, {"--styles"})[0];
    EXPECT_EQ(json(styles[0][0]), R"(["General",true,2560])");
    EXPECT_EQ(json(styles[1]),
              R"([["@",false,2560],["#,##0.00",false,5120],["General",false,256]])");
    EXPECT_EQ(json(styles[6]), R"([["@",false,2560],["#,##0.000",false,5120],["0.0",false,256]])");
}

TEST(XlsWriter, GoesOnInAFurtherSheetUnderTheSameCaptions) {
    XlsWriter writer({{"名称"}});
    // The captions and 65,535 goods fill the first sheet's 65,536 rows, so two goods are left for
    // the second.
    for (int row = 1; row <= 65'537; ++row)
        writer.add_row({QString("货%1").arg(row)});
    const QByteArray file = writer.finish();
    const QJsonArray sheets = dump(file).array();

    ASSERT_EQ(sheets.size(), 2);
    EXPECT_EQ(sheets[0].toArray().size(), 65'536);
    EXPECT_EQ(json(sheets[0][65'535]), R"(["货65535"])");
    EXPECT_EQ(json(sheets[1]), R"([["名称"],["货65536"],["货65537"]])");
    // Only the first opens selected: with both, what is typed into one would go into each.
    EXPECT_EQ(json(dump(file, {"--selected"}).array()), "[true,false]");
}

TEST(XlsWriter, WritesTheLongestTextWholeAndRefusesMore) {
    // Each 𠮷 takes two UTF-16 units: 16,383 * 2 + 1 = 32,767, and one character more is refused.
    const QString longest = QString("𠮷").repeated(16'383) + "长";
    XlsWriter writer({{"备注"}, {"名称"}});
    writer.add_row({longest, "尾"});
    EXPECT_EQ(dump(writer.finish())[0][1].toArray(), (QJsonArray{longest, "尾"}));

    EXPECT_THROW(XlsWriter({{"备注"}}).add_row({longest + "了"}), Error);
    EXPECT_THROW(XlsWriter(std::vector<XlsWriter::Column>(257)), Error);
}

} // namespace
} // namespace tallora
