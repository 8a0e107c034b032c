#include "platform/core/text.h"
#include "platform/spreadsheet/compound_file.h"
#include "platform/spreadsheet/scratch_file.h"
#include "platform/spreadsheet/sectors.h"
#include "support/timing.h"

#include <QStringEncoder>
#include <QtEndian>
#include <random>

namespace tallora {
namespace {

// Cuts the file short, or changes a few bytes or words. Half the changes fall near an end, where a
// compound file keeps its header and directory.
QByteArray mutated(QByteArray file, std::mt19937& random) {
    if (random() % 8 == 0)
        return file.left(random() % file.size());
    const quint32 extremes[] = {0, 1, 2, 0xFFFF, 0x1FF'FFFF, 0x7FFF'FFFF, 0xFFFF'FFFE, 0xFFFF'FFFF};
    for (int changes = 1 + random() % 4; changes > 0; --changes) {
        const qsizetype places = file.size() - 4;
        const qsizetype near[] = {qsizetype(random() % 80), places - qsizetype(random() % 1024)};
        const qsizetype at = qAbs(random() % 2 ? near[random() % 2] : qsizetype(random())) % places;
        if (random() % 2)
            file[at] = char(random());
        else
            qToLittleEndian(extremes[random() % std::size(extremes)], file.data() + at / 4 * 4);
    }
    return file;
}

TEST(DamagedFiles, GiveRowsOrAnErrorAndPrintNothing) {
    const QString text = QString("名称\t\"两\r\n\"\"行\"\t1,200.5\r\n12\" 管\t𠮷\n").repeated(3);
    const QByteArray formulas = fixture("formulas_libreoffice.xls");
    const QByteArray files[] = {fixture("cells_xlwt.xls"),
                                fixture("strings_xlwt.xls"),
                                formulas,
                                workbook_stream(formulas),
                                to_gbk(text),
                                text.toUtf8(),
                                QStringEncoder("UTF-16LE")(u'\uFEFF' + text)};
    constexpr int rounds = 500;
    std::mt19937 random(1);
    const long peak = peak_mebibytes();
    testing::internal::CaptureStderr();
    for (const QByteArray& file : files) {
        int refused = 0;
        for (int round = 0; round < rounds; ++round)
            refused += !refusal_of(mutated(file, random)).empty();
        EXPECT_THAT(refused, testing::AllOf(testing::Gt(0), testing::Lt(rounds)));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_LT(peak_mebibytes() - peak, 100);
}

// Sector 0 onward holds the tables, and the rest one chain of entries, each the parent of the next.
TEST(DamagedFiles, ADirectoryNestedTooDeepForTheStackIsRefused) {
    constexpr int sector_size = 4096, tables = 8, sectors = tables * sector_size / 4;
    QByteArray file = fixture("cells_xlwt.xls").left(512);
    file.append((sectors + 1) * sector_size - file.size(), '\xFF');
    const auto put = [&](int offset, int word) { qToLittleEndian(word, file.data() + offset); };
    put(0x1E, 0x6'000C);
    put(0x2C, tables);
    put(0x30, tables);
    for (int table = 0; table < tables; ++table)
        put(0x4C + table * 4, table);
    for (int sector = tables; sector < sectors; ++sector)
        put(sector_size + sector * 4, sector + 1 < sectors ? sector + 1 : -2);
    for (int at = (tables + 1) * sector_size, entry = 0; at < file.size(); at += 128, ++entry) {
        put(at + 0x40, entry == 0 ? 0x5'0000 : 0x1'0000);
        put(at + 0x4C, entry + 1);
        put(at + 0x78, 0);
    }
    EXPECT_EQ(refusal_of(file), "文件已损坏");

    // So is one of more entries than a file may hold, in sectors of 512 bytes, wherever it lies:
    // near the start, and past the 236 tables that the header and the first index sector list.
    constexpr qsizetype sectors_per_table = 512 / 4;
    for (const qsizetype before : {qsizetype(0), 236 * sectors_per_table}) {
        constexpr quint32 nested = 4400;
        Sectors sectors(512);
        sectors.leave_free(before);
        QByteArray entries = Entry{.kind = Entry::root, .child = 1}.bytes();
        for (quint32 entry = 1; entry <= nested; ++entry)
            entries += Entry{.child = entry < nested ? entry + 1 : Sectors::none}.bytes();
        EXPECT_EQ(refusal_of(sectors.file(sectors.put(entries))), "文件已损坏") << before;
    }
}

TEST(DamagedFiles, ADirectoryWhoseChainLeadsBackToItselfIsRefusedAtOnce) {
    Sectors sectors(512);
    const quint32 directory = sectors.put(Entry{.kind = Entry::root}.bytes());
    sectors.link(directory, directory);
    within(5, [&] { EXPECT_EQ(refusal_of(sectors.file(directory)), "文件已损坏"); });
}

} // namespace
} // namespace tallora
