#pragma once

#include <QByteArrayList>
#include <QString>

namespace tallora {

// The SMS-SUBMIT units (3GPP TS 23.040) that carry a text as UCS-2, without the service centre's
// address. The parts of a long text share `reference`, by which the phone joins them. Throws Error
// if `number` is no phone number or the text needs more than 255 parts.
QByteArrayList submit_pdus(const QString& number, QStringView text, quint8 reference);

} // namespace tallora
