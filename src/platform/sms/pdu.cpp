#include "platform/sms/pdu.h"

#include "platform/sms/recipient.h"

namespace tallora {
namespace {

// A message holds 140 bytes, of which the header that joins parts takes six.
constexpr qsizetype units_alone = 70;
constexpr qsizetype units_joined = 67;
constexpr qsizetype most_parts = 255;

constexpr char submit = 0x01;
constexpr char has_header = 0x40;
constexpr char ucs2 = 0x08;

QList<QStringView> split(QStringView text) {
    if (text.size() <= units_alone)
        return {text};
    QList<QStringView> parts;
    while (!text.isEmpty()) {
        qsizetype size = std::min(text.size(), units_joined);
        // Phones decode each part on its own, so a surrogate pair must stay in one.
        if (size < text.size() && text[size].isLowSurrogate())
            --size;
        parts << text.first(size);
        text = text.sliced(size);
    }
    return parts;
}

// The count of digits, the kind of number, then the digits in swapped pairs, filled up with F.
QByteArray address(const QString& number) {
    const bool international = number.startsWith('+');
    QByteArray digits = number.toLatin1().sliced(international ? 1 : 0);
    const QByteArray head = QByteArray(1, char(digits.size())) + (international ? '\x91' : '\x81');
    if (digits.size() % 2 != 0)
        digits += 'F';
    for (qsizetype i = 0; i < digits.size(); i += 2)
        std::swap(digits[i], digits[i + 1]);
    return head + QByteArray::fromHex(digits);
}

QByteArray joining_header(quint8 reference, qsizetype count, qsizetype position) {
    return QByteArray::fromHex("050003") + char(reference) + char(count) + char(position);
}

} // namespace

QByteArrayList submit_pdus(const QString& number, QStringView text, quint8 reference) {
    check_recipient(number);
    const QList<QStringView> parts = split(text);
    if (parts.size() > most_parts)
        throw Error("短信内容太长");

    const bool joined = parts.size() > 1;
    QByteArrayList pdus;
    for (const QStringView part : parts) {
        QByteArray data = joined ? joining_header(reference, parts.size(), pdus.size() + 1) : "";
        for (const QChar unit : part)
            data.append(char(unit.row())).append(char(unit.cell()));

        QByteArray pdu(1, joined ? submit | has_header : submit);
        pdu += '\0'; // The modem numbers the message.
        pdu += address(number);
        pdu += '\0'; // From phone to phone, with no other protocol.
        pdu += ucs2;
        pdu += char(data.size());
        pdus << pdu + data;
    }
    return pdus;
}

} // namespace tallora
