/*
 * Pins down exact results for Decimal arithmetic, number masks, amounts written out in Chinese,
 * GBK conversion and file access. Where many inputs share a rule, the test walks a table, so a new
 * case is one more row. Decimal keeps six places and reaches 9223372036854.775807, the largest
 * signed 64-bit number counted in millionths, and several cases sit at or just past that edge.
 * Only the file test changes a limit of the whole process, and it puts that limit back before it
 * reads.
 */
#include "platform/core/amount_in_words.h"
#include "platform/core/error.h"
#include "platform/core/files.h"
#include "platform/core/mask.h"
#include "platform/core/text.h"
#include "support/printers.h"

#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>

namespace tallora {
namespace {

TEST(Decimal, ReadsWhatPeopleWrite) {
    // Digits past the sixth place round half away from zero: -0.0000005 becomes -0.000001, while
    // 0.00000049 falls to 0.
    const std::pair<QString, QString> cases[] = {
        {"0", "0"},          {" +12.50 ", "12.5"},
        {"-.5", "-0.5"},     {"1,234,567.8", "1234567.8"},
        {"100.", "100"},     {"-0.0000005", "-0.000001"},
        {"0.00000049", "0"}, {"9223372036854.775807", "9223372036854.775807"}};
    for (const auto& [text, read] : cases)
        EXPECT_EQ(Decimal::parse(text).to_string(), read);
    // A comma must part whole groups of three, so "1,5" and "12,34.5" are refused. The number
    // ending in 808 is one millionth past the largest.
    for (const QString text : {"", "-", ".", "1,5", ",123", "1,,234", "12,34.5", "1e3", "1.2.3",
                               "1 2", "--1", "9223372036854.775808", "99999999999999999999999"})
        EXPECT_THROW(Decimal::parse(text), Error) << text.toStdString();
}

TEST(Decimal, IsExactAndRoundsHalfAwayFromZero) {
    EXPECT_EQ(0.1_d + 0.2_d, 0.3_d);
    EXPECT_EQ(0.000001_d * 0.5_d, 0.000001_d);
    EXPECT_EQ(-0.000001_d * 0.5_d, -0.000001_d);
    EXPECT_EQ(2_d / 3, 0.666667_d);
    EXPECT_EQ(2_d / -3, -0.666667_d);
    // Counted in millionths the factors are 3e12 each, and their raw product of 9e24 overflows 64
    // bits although the result fits.
    EXPECT_EQ(3000000_d * 3000000_d, 9000000000000_d);
    EXPECT_EQ((-2.345_d).rounded(2), -2.35_d);
    EXPECT_EQ(times(2, std::nullopt), std::nullopt);
}

// Rounded from the exact product, not from its sixth place: 0.001 × 4.9995 is below half a fen.
TEST(Decimal, AProductRoundsOnceToThePlacesKept) {
    // 0.001 × 4.9995 is 0.0049995. Rounded to six places first it would be 0.005000, and then 0.01
    // instead of 0.
    const std::tuple<Decimal, Decimal, int, Decimal> cases[] = {
        {1.25_d, 3.1_d, 2, 3.88_d},        {0.33_d, 3.5_d, 2, 1.16_d},
        {-1.25_d, 3.1_d, 2, -3.88_d},      {0.001_d, 4.9995_d, 2, 0_d},
        {2.3456_d, 1.5_d, 4, 3.5184_d},    {1.5_d, 2.5_d, 0, 4_d},
        {0.000001_d, 0.5_d, 6, 0.000001_d}};
    for (const auto& [a, b, places, product] : cases)
        EXPECT_EQ(times(a, b, places), product) << a.to_string().toStdString();
    EXPECT_THROW(times(4000000_d, 4000000_d, 2), Error);
}

// As exact as a product: 2.999999 over 2 is below half a unit, though its sixth place rounds up.
TEST(Decimal, AShareRoundsOnceToThePlacesKept) {
    // The result is value × part / whole, rounded once: 10 × 2 / 3 gives 6.67.
    const std::tuple<Decimal, Decimal, Decimal, int, Decimal> cases[] = {
        {15_d, 1_d, 10_d, 0, 2_d},
        {13_d, 1_d, 9_d, 0, 1_d},
        {2.999999_d, 1_d, 2_d, 0, 1_d},
        {10_d, 2_d, 3_d, 2, 6.67_d},
        {-10_d, 1_d, 3_d, 2, -3.33_d},
        {-7.35_d, -1_d, -1_d, 2, -7.35_d},
        {9000000000000_d, 1_d, 3_d, 2, 3000000000000_d}};
    for (const auto& [value, part, whole, places, result] : cases)
        EXPECT_EQ(share(value, part, whole, places), result) << value.to_string().toStdString();
    EXPECT_THROW(share(1_d, 1_d, 0_d, 2), Error);
    // 9000000000000 × 2 / 0.5 is 3.6e13, beyond the range, so it must throw like the zero whole
    // above.
    EXPECT_THROW(share(9000000000000_d, 2_d, 0.5_d, 2), Error);
}

TEST(Decimal, ThrowsRatherThanGiveAWrongResult) {
    EXPECT_THROW(4000000_d * 4000000_d, Error);
    EXPECT_THROW(9000000000000_d + 9000000000000_d, Error);
    EXPECT_THROW(-9000000000000_d - 9000000000000_d, Error);
    EXPECT_THROW(1_d / 0, Error);
}

TEST(Mask, ShowsNumbers) {
    // A value that rounds to zero loses its minus sign. The last case rounds up to a number that
    // Decimal itself cannot hold, so the mask must not round by way of a Decimal.
    const std::tuple<QString, Decimal, QString> cases[] = {
        {"#,##0.00", 1234567.895_d, "1,234,567.90"},
        {"#,##0.00", -999.995_d, "-1,000.00"},
        {"#,##0.00", -0.004_d, "0.00"},
        {"#,##0", 999.4_d, "999"},
        {"###,###.######", 1200.5_d, "1,200.5"},
        {"###,###.######", 1200_d, "1,200"},
        {"0.00##", 1234.5_d, "1234.50"},
        {"[general]", -1234.000001_d, "-1234.000001"},
        {"#,##0", 9223372036854.775807_d, "9,223,372,036,855"}};
    for (const auto& [pattern, number, shown] : cases)
        EXPECT_EQ(Mask(pattern).format(number), shown);
}

TEST(AmountInWords, FollowsTheRulesOfCheques) {
    // Amounts round to the fen first, so 99.995 reads as 100. A run of zeros inside is read as one
    // 零, and 整 closes an amount without fen.
    const std::pair<Decimal, QString> cases[] = {{0.004_d, "零元整"},
                                                 {0.05_d, "伍分"},
                                                 {0.5_d, "伍角整"},
                                                 {10_d, "壹拾元整"},
                                                 {-1005.3_d, "负壹仟零伍元叁角整"},
                                                 {16409.02_d, "壹万陆仟肆佰零玖元零贰分"},
                                                 {99.995_d, "壹佰元整"},
                                                 {107000.53_d, "壹拾万柒仟元伍角叁分"},
                                                 {1000100_d, "壹佰万零壹佰元整"},
                                                 {100000001_d, "壹亿零壹元整"},
                                                 {100010000_d, "壹亿零壹万元整"},
                                                 {1200300000000_d, "壹万贰仟零叁亿元整"}};
    for (const auto& [amount, words] : cases)
        EXPECT_EQ(f_get_amount(amount), words);
}

TEST(Text, TrimsBlanksOnlyAndLosesNoCharacterInCodePage936) {
    // Only plain spaces at the ends go; the tab and the ideographic space stay.
    EXPECT_EQ(trim(u"  \ta b　  "), "\ta b　");
    EXPECT_EQ(to_gbk(u"a中"), QByteArray("a\xD6\xD0"));
    const QString rare = QString("𠮷é€").repeated(1000);
    EXPECT_EQ(from_gbk(to_gbk(rare)), rare);
}

TEST(Files, AWriteThatFailsHalfWayLeavesTheOldFile) {
    const QTemporaryDir folder;
    const QString path = folder.filePath("list.xls");
    f_filewrite("old", path);

    rlimit usual;
    getrlimit(RLIMIT_FSIZE, &usual);
    // The hard limit stays as it was, since an unprivileged process could not raise it again
    // afterwards.
    const rlimit tiny{10, usual.rlim_max};
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    EXPECT_THROW(f_filewrite(QByteArray(100, 'x'), path), Error);
    setrlimit(RLIMIT_FSIZE, &usual);

    // The second argument is the most bytes accepted: "old" has three, so 3 passes and 2 throws.
    EXPECT_EQ(read_file(path, 3), "old");
    EXPECT_THROW(read_file(path, 2), Error);
}

} // namespace
} // namespace tallora
