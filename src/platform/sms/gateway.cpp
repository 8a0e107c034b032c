#include "platform/sms/gateway.h"

#include "platform/sms/recipient.h"
#include "platform/sms/waiting.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <algorithm>

namespace tallora {
namespace {

using Form = std::initializer_list<std::pair<const char*, QString>>;

constexpr qint64 longest_answer = 1024;

bool is_loopback(const QUrl& address) {
    return address.host() == "localhost" || QHostAddress(address.host()).isLoopback();
}

QUrl gateway_address() {
    const QString text = qEnvironmentVariable("TALLORA_SMS_GATEWAY");
    if (text.isEmpty())
        throw Error("没有设置短信网关地址（环境变量 TALLORA_SMS_GATEWAY）");
    const QUrl address(text);
    if (address.scheme() != "https" && !(address.scheme() == "http" && is_loopback(address)))
        throw Error("短信网关地址必须以 https:// 开头");
    return address;
}

// Not QUrlQuery: it leaves a + as it is, which a server reads as a blank.
QByteArray encoded(Form form) {
    QByteArrayList fields;
    for (const auto& [name, value] : form)
        fields << name + ('=' + QUrl::toPercentEncoding(value));
    return fields.join('&');
}

// A request's body that cannot be rewound. Given any other, Qt repeats the request when the server
// hangs up without answering, and the message may go out twice.
class ReadOnce final : public QIODevice {
public:
    explicit ReadOnce(const QByteArray& bytes) : rest_(bytes) { open(ReadOnly); }

    bool isSequential() const override { return true; }
    bool reset() override { return false; }

private:
    qint64 readData(char* data, qint64 most) override {
        const qint64 size = std::min<qint64>(most, rest_.size());
        std::copy_n(rest_.cbegin(), size, data);
        rest_.remove(0, size);
        return size > 0 ? size : -1;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

    QByteArray rest_;
};

// The body of the gateway's answer, if that has status 200.
QString post(const QByteArray& form, std::chrono::milliseconds timeout) {
    QNetworkRequest request(gateway_address());
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    request.setHeader(QNetworkRequest::ContentLengthHeader, form.size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    ReadOnce body(form);

    // The password goes to that address and no other: not on to where a redirect points, and not
    // in the clear to a proxy.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    QNetworkAccessManager network;
    if (is_loopback(request.url()))
        network.setProxy(QNetworkProxy::NoProxy);

    QNetworkReply* reply = network.post(request, &body); // Owned by `network`.
    wait_for(QDeadlineTimer(timeout), reply, &QNetworkReply::finished);
    if (!reply->isFinished())
        throw Error("短信网关没有应答");
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 0 && status != 200)
        throw Error(QString("短信网关返回 HTTP 状态 %1").arg(status));
    if (reply->error() != QNetworkReply::NoError)
        throw Error("与短信网关通信失败：" + reply->errorString());
    return QString::fromUtf8(reply->read(longest_answer)).trimmed();
}

} // namespace

qint16 of_havenum(const QString& user, const QString& password, std::chrono::milliseconds timeout) {
    constexpr qint16 failed = -1;
    try {
        const QString answer =
            post(encoded({{"action", "balance"}, {"user", user}, {"password", password}}), timeout);
        const auto balance = QRegularExpression("^OK (-?[0-9]+)$").match(answer);
        if (!balance.hasMatch())
            return failed;
        // Read as a double, which no count of digits makes wrap.
        return qint16(std::clamp<double>(balance.captured(1).toDouble(), INT16_MIN, INT16_MAX));
    } catch (const Error&) {
        return failed;
    }
}

void of_sendsms(const QString& user, const QString& password, const QString& number,
                const QString& text, std::chrono::milliseconds timeout) {
    check_recipient(number);
    const QByteArray form = encoded({{"action", "send"},
                                     {"user", user},
                                     {"password", password},
                                     {"number", number},
                                     {"text", text}});
    const QString answer = post(form, timeout);
    if (answer.section(' ', 0, 0) == "ERROR")
        throw Error(answer == "ERROR" ? "短信网关拒绝发送" : answer.section(' ', 1));
    if (answer != "OK")
        throw Error("无法识别短信网关的应答");
}

} // namespace tallora
