#include "platform/sms/modem.h"

#include "platform/core/error.h"
#include "platform/sms/pdu.h"
#include "platform/sms/waiting.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace tallora {
namespace {

// After its prompt a modem takes everything for the message until one of these.
constexpr char send_message[] = "\x1a";
constexpr char drop_message[] = "\x1b";

QString device_name(quint16 port) {
#ifdef Q_OS_WIN
    const QString numbered = "COM%1";
#else
    const QString numbered = "/dev/ttyUSB%1";
#endif
    const QString named = qEnvironmentVariable("TALLORA_MODEM_DEVICE");
    return named.isEmpty() ? numbered.arg(port) : named;
}

bool is_refusal(const QByteArray& line) {
    return line == "ERROR" || line.startsWith("+CMS ERROR") || line.startsWith("+CME ERROR");
}

// Some modems label and quote the model, and any may report a call or a message (RING, +CMTI,
// ^RSSI) in the middle of an answer.
QString model_in(const QStringList& answer) {
    for (QString line : answer) {
        line.remove(QRegularExpression(R"(^\+CGMM: *|")"));
        if (line != "RING" && !line.startsWith('+') && !line.startsWith('^'))
            return line;
    }
    return {};
}

// Qt goes on polling a device that has been unplugged, which keeps a processor busy.
void close_when_lost(QSerialPort* port) {
    const auto close_if_lost = [port](QSerialPort::SerialPortError error) {
        const bool lost = error == QSerialPort::ReadError || error == QSerialPort::WriteError ||
                          error == QSerialPort::ResourceError;
        if (lost && port->isOpen())
            port->close();
    };
    QObject::connect(port, &QSerialPort::errorOccurred, port, close_if_lost, Qt::QueuedConnection);
}

} // namespace

QString Modem::sms_connection(quint16 port, int baud) {
    sms_disconnection();
    const QString device = device_name(port);
    port_ = new QSerialPort(device, QCoreApplication::instance());
    try {
        if (!port_->setBaudRate(baud) || !port_->open(QIODevice::ReadWrite))
            throw Error(QString("无法打开串口 %1：%2").arg(device, port_->errorString()));
        close_when_lost(port_);
        port_->write(drop_message); // The last program to use it may have left it at the prompt.
        command("ATE0");
        return model_in(command("AT+CGMM"));
    } catch (const Error&) {
        sms_disconnection();
        throw;
    }
}

void Modem::sms_send(const QString& number, const QString& text) {
    // Starts anywhere, so that a phone does not join parts from two runs of the program.
    static auto reference = quint8(QRandomGenerator::global()->generate());
    const QByteArrayList pdus = submit_pdus(number, text, ++reference);
    if (!port_ || !port_->isOpen())
        throw Error("短信猫未连接");

    command("AT+CMGF=0"); // Each time: a modem that has restarted may be in text mode.
    for (qsizetype sent = 0; sent < pdus.size(); ++sent) {
        try {
            submit(pdus[sent]);
        } catch (const Error& error) {
            if (port_->isOpen())
                port_->write(drop_message);
            if (sent == 0)
                throw;
            throw Error(error.reason() +
                        QString("（共 %1 条，已发出 %2 条）").arg(pdus.size()).arg(sent));
        }
    }
}

void Modem::sms_disconnection() {
    delete port_.data();
}

void Modem::submit(const QByteArray& pdu) {
    exchange("AT+CMGS=" + QByteArray::number(pdu.size()) + '\r', ">", timeouts_.command);
    // The leading 00 stands for the service centre that the SIM card names.
    const QStringList answer =
        exchange("00" + pdu.toHex().toUpper() + send_message, "OK", timeouts_.sending);
    if (answer.filter("+CMGS:").isEmpty())
        throw Error("短信猫没有确认短信已发出");
}

QStringList Modem::exchange(const QByteArray& request, QByteArrayView ending,
                            std::chrono::milliseconds timeout) {
    port_->readAll(); // A late answer to an earlier request is no answer to this one.
    port_->write(request);

    const QDeadlineTimer deadline(timeout);
    QStringList lines;
    while (!deadline.hasExpired()) {
        wait_for(deadline, port_.data(), &QSerialPort::readyRead, &QSerialPort::aboutToClose);
        if (!port_->isOpen())
            throw Error("与短信猫的连接已中断");
        // The prompt alone comes without a line end.
        while (port_->canReadLine() || port_->peek(1) == ">") {
            const QByteArray line = port_->readLine().trimmed();
            if (line == ending)
                return lines;
            if (is_refusal(line))
                throw Error("短信猫返回错误：" + QString::fromLatin1(line));
            if (!line.isEmpty() && line != request.trimmed())
                lines << QString::fromLatin1(line);
        }
    }
    throw Error("短信猫没有应答");
}

QStringList Modem::command(const QByteArray& line) {
    return exchange(line + '\r', "OK", timeouts_.command);
}

} // namespace tallora
