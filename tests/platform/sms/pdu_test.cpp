/*
 * Compares whole messages from submit_pdus, as hex, with strings spelt out field by field, and
 * checks which numbers and lengths are refused. The expected strings are spaced for reading, so
 * fields closes them up first. One message holds 70 UTF-16 units, and a longer text goes out in
 * joined parts of at most 67.
 */
#include "platform/sms/pdu.h"

#include "failure.h"

namespace tallora {
namespace {

using testing::ElementsAre;

QStringList hex_pdus(const QString& number, const QString& text) {
    QStringList hex;
    for (const QByteArray& pdu : submit_pdus(number, text, 0xA7))
        hex << pdu.toHex().toUpper();
    return hex;
}

QString times(int count, const QString& text) {
    return text.repeated(count);
}

// Fields: first byte, reference, address, protocol, coding, length, header, text.
QString fields(QString spaced) {
    return spaced.remove(' ');
}

TEST(Pdu, EncodesTheNumberAndTheText) {
    // 13800138000 becomes 0B 81 and then its digits in swapped pairs, F filling the odd one. A
    // leading + gives 91 for 81 and is not counted as a digit. The text's length is in bytes: 70
    // characters make 8C, or 140.
    const struct {
        QString number, text, pdu;
    } cases[] = {
        {"13800138000", "你好", "01 00 0B813108108300F0 00 08 04 4F60597D"},
        {"+8613912345678", "A😀", "01 00 0D91683119325476F8 00 08 06 0041D83DDE00"},
        {"106575", "\x1a\r", "01 00 0681015657 00 08 04 001A000D"},
        {"10086", "", "01 00 05810180F6 00 08 00"},
        {"10086", times(70, "中"), "01 00 05810180F6 00 08 8C" + times(70, "4E2D")},
    };
    for (const auto& [number, text, pdu] : cases)
        EXPECT_THAT(hex_pdus(number, text), ElementsAre(fields(pdu)));
}

TEST(Pdu, JoinsPartsAndKeepsASurrogatePairInOne) {
    const auto part = [](const QString& rest) { return fields("41 00 05810180F6 00 08" + rest); };
    EXPECT_THAT(hex_pdus("10086", times(71, "中")),
                ElementsAre(part("8C 050003A70201" + times(67, "4E2D")),
                            part("0E 050003A70202" + times(4, "4E2D"))));
    // These 134 units would just fill two parts, but the cut at 67 would split the first emoji. It
    // moves on whole, leaving 66 units in the first part (132 bytes and 6 of header, 8A) and
    // pushing the "!" into a third.
    EXPECT_THAT(hex_pdus("10086", times(66, "中") + "😀" + times(63, "中") + "😀!"),
                ElementsAre(part("8A 050003A70301" + times(66, "4E2D")),
                            part("8C 050003A70302 D83DDE00" + times(63, "4E2D") + "D83DDE00"),
                            part("08 050003A70303 0021")));
}

TEST(Pdu, RefusesWhatCannotBeSent) {
    // The header gives the number of parts one byte, hence at most 255.
    EXPECT_EQ(hex_pdus("10086", times(255 * 67, "中")).size(), 255);
    EXPECT_THAT([] { hex_pdus("10086", times(255 * 67 + 1, "中")); }, FailsWith("太长"));
    for (const char* number :
         {"", "+", "1234", "请输入11位手机号码", "13800138000\n", "138+00138000", "10086\rATD110;",
          "１００８６", "123456789012345678901"})
        EXPECT_THAT([&] { hex_pdus(number, "你好"); }, FailsWith("手机号码")) << number;
}

} // namespace
} // namespace tallora
