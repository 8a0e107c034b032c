#pragma once

#include <QString>
#include <chrono>

// The text-message gateway at the address in TALLORA_SMS_GATEWAY; docs/text-messages.md describes
// the requests. While a call waits, windows are painted and the user's input is held back.

namespace tallora {

inline constexpr std::chrono::seconds gateway_timeout(15);

// The account's balance, capped to what the result can hold, or -1 if the query fails.
qint16 of_havenum(const QString& user, const QString& password,
                  std::chrono::milliseconds timeout = gateway_timeout);

// Throws Error unless the gateway says that it has taken the message.
void of_sendsms(const QString& user, const QString& password, const QString& number,
                const QString& text, std::chrono::milliseconds timeout = gateway_timeout);

} // namespace tallora
