/*
 * Plays the server's side of a form post: a socket's incoming bytes go to one parser, which
 * records a request once it is whole and then acts on it. The public fields are read at that
 * moment, so a test may change them between two requests.
 */
#pragma once

#include <QMap>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <stdexcept>

namespace tallora {

// A text-message gateway on loopback, which TALLORA_SMS_GATEWAY names for as long as this lives.
// It answers from the event loop, so a caller that blocks the loop hears nothing.
class ScriptedGateway {
public:
    enum Behaviour { answering, silent, hanging_up };
    using Form = QMap<QString, QString>;
    struct Request {
        QByteArray head; // The request line and the headers.
        Form form;
    };

    explicit ScriptedGateway(const QByteArray& answer = "OK") : answer(answer) {
        if (!server_.listen(QHostAddress::LocalHost))
            throw std::runtime_error("no port on loopback");
        // Only after listening is the port known: none was asked for, so the system picks a free
        // one.
        qputenv("TALLORA_SMS_GATEWAY", address());
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = server_.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { receive(*socket); });
        });
    }

    ~ScriptedGateway() { qunsetenv("TALLORA_SMS_GATEWAY"); }

    quint16 port() const { return server_.serverPort(); }
    QByteArray address() const { return "http://127.0.0.1:" + QByteArray::number(port()) + "/sms"; }

    Behaviour behaviour = answering;
    QByteArray status = "200 OK"; // Header lines may follow it.
    QByteArray answer;

    QList<Request> requests;

private:
    static Form decoded(QByteArray body) {
        Form form;
        // A plus becomes a space before the percent codes are decoded, so an encoded plus
        // survives: "a=1%2B2+3" gives "1+2 3".
        for (const QByteArray& field : body.replace('+', ' ').split('&')) {
            const QByteArrayList sides = field.split('=');
            form[sides.first()] = QUrl::fromPercentEncoding(sides.value(1));
        }
        return form;
    }

    void receive(QTcpSocket& socket) {
        // Peeking leaves the bytes in the socket, so a request that comes in pieces is looked at
        // from its start each time. A head of 120 bytes announcing 30 is whole at 154; without a
        // length, the body counts as empty.
        const QByteArray received = socket.peek(socket.bytesAvailable());
        const qsizetype head_size = received.indexOf("\r\n\r\n");
        const QRegularExpression length(R"((?i)content-length: (\d+))");
        const int body_size = length.match(QString::fromLatin1(received)).captured(1).toInt();
        if (head_size < 0 || received.size() < head_size + 4 + body_size)
            return;
        socket.readAll();
        requests << Request{received.first(head_size), decoded(received.last(body_size))};

        if (behaviour == answering)
            socket.write("HTTP/1.1 " + status + "\r\nContent-Length: " +
                         QByteArray::number(answer.size()) + "\r\n\r\n" + answer);
        // Closing waits for what was written, so an answer still goes out whole; a silent gateway
        // leaves the caller connected.
        if (behaviour != silent)
            socket.disconnectFromHost();
    }

    QTcpServer server_;
};

} // namespace tallora
