#pragma once

#include <QPointer>
#include <QSerialPort>
#include <QStringList>
#include <chrono>

namespace tallora {

struct ModemTimeouts {
    std::chrono::milliseconds command = std::chrono::seconds(3);
    // For the mobile network to take one part of a message.
    std::chrono::milliseconds sending = std::chrono::seconds(60);
};

// A GSM modem on a serial port. Failures throw Error. While a call waits, windows are painted and
// the user's input is held back. It may outlive the application, whose end closes the port.
class Modem {
public:
    explicit Modem(ModemTimeouts timeouts = {}) : timeouts_(timeouts) {}
    ~Modem() { sms_disconnection(); }
    Q_DISABLE_COPY_MOVE(Modem)

    // Connects to COM<port> on Windows, /dev/ttyUSB<port> elsewhere, or the device that
    // TALLORA_MODEM_DEVICE names, and returns the model. A failure leaves no connection open.
    QString sms_connection(quint16 port, int baud);

    // Returns once the network has taken every part of the text.
    void sms_send(const QString& number, const QString& text);

    void sms_disconnection();

private:
    void submit(const QByteArray& pdu);

    // Writes `request` and returns the lines that the modem answers before `ending`.
    QStringList exchange(const QByteArray& request, QByteArrayView ending,
                         std::chrono::milliseconds timeout);
    QStringList command(const QByteArray& line);

    ModemTimeouts timeouts_;
    QPointer<QSerialPort> port_;
};

} // namespace tallora
