#pragma once

#include <QByteArrayList>
#include <QMap>
#include <QSocketNotifier>
#include <pty.h>
#include <stdexcept>
#include <unistd.h>

namespace tallora {

// A GSM modem on a pseudo-terminal, which TALLORA_MODEM_DEVICE names for as long as this lives.
// It answers from the event loop, so a caller that blocks the loop hears nothing.
class ScriptedModem {
public:
    enum Behaviour { working, refusing, silent };
    static constexpr char model[] = "TM-900";

    explicit ScriptedModem(Behaviour behaviour = working) : behaviour(behaviour) {
        termios raw{};
        cfmakeraw(&raw);
        raw.c_cflag |= B38400;
        if (openpty(&master_, &slave_, nullptr, &raw, nullptr) != 0)
            throw std::runtime_error("no pseudo-terminal");
        qputenv("TALLORA_MODEM_DEVICE", ttyname(slave_));
        notifier_.setSocket(master_);
        notifier_.setEnabled(true);
        QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { receive(); });
    }

    ~ScriptedModem() {
        qunsetenv("TALLORA_MODEM_DEVICE");
        notifier_.setEnabled(false);
        close(slave_);
        close(master_);
    }

    bool runs_at(speed_t speed) const {
        termios settings{};
        return tcgetattr(slave_, &settings) == 0 && cfgetospeed(&settings) == speed;
    }

    void say(const QByteArray& bytes) {
        if (write(master_, bytes.data(), bytes.size()) != bytes.size())
            throw std::runtime_error("the pseudo-terminal is full");
    }

    Behaviour behaviour;
    // What a working modem says in place of its usual answer to a command, or to the PDU with that
    // place in `pdus`, counted from 0.
    QMap<QByteArray, QByteArray> command_answers;
    QMap<qsizetype, QByteArray> pdu_answers;

    // What it has been sent; the PDUs in hexadecimal, as they came.
    QByteArrayList commands;
    QByteArrayList pdus;

private:
    static constexpr char ok[] = "\r\nOK\r\n";
    static constexpr char error[] = "\r\nERROR\r\n";

    // One byte at a time, so that what it echoes arrives in pieces, as on a slow line.
    void receive() {
        char byte = 0;
        if (read(master_, &byte, 1) != 1)
            return;
        if (echoes_ && behaviour != silent)
            say(QByteArray(1, byte));
        if (byte == '\x1b') {
            input_.clear();
            pdu_size_ = 0;
        } else if (pdu_size_ > 0 && byte == '\x1a') {
            pdus << std::exchange(input_, {});
            answer(pdu_answers.value(pdus.size() - 1, take_pdu(pdus.last())));
        } else if (pdu_size_ == 0 && byte == '\r') {
            commands << std::exchange(input_, {});
            answer(command_answers.value(commands.last(), obey(commands.last())));
        } else {
            input_ += byte;
        }
    }

    void answer(const QByteArray& if_working) {
        if (behaviour != silent)
            say(behaviour == working ? if_working : error);
    }

    QByteArray obey(const QByteArray& command) {
        if (command == "AT+CGMM")
            return "\r\n" + QByteArray(model) + "\r\n" + ok;
        if (command.startsWith("AT+CMGS=") && in_pdu_mode_) {
            pdu_size_ = command.sliced(8).toInt();
            return "\r\n> ";
        }
        if (command == "ATE0")
            echoes_ = false;
        else if (command == "AT+CMGF=0")
            in_pdu_mode_ = true;
        else
            return error;
        return ok;
    }

    // The announced size leaves out the service centre's byte.
    QByteArray take_pdu(const QByteArray& hex) {
        if (hex.size() != 2 * (std::exchange(pdu_size_, 0) + 1))
            return "\r\n+CMS ERROR: 304\r\n";
        return "\r\n+CMGS: " + QByteArray::number(pdus.size()) + "\r\n" + ok;
    }

    int master_ = -1;
    int slave_ = -1; // Held open, or the terminal would hang up between two connections.
    QSocketNotifier notifier_{QSocketNotifier::Read};
    QByteArray input_;
    bool echoes_ = true;
    bool in_pdu_mode_ = false;
    int pdu_size_ = 0; // Above 0 at the prompt.
};

} // namespace tallora
