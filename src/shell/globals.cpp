/*
 * Opens the shop's database and fills the global settings. connect_shop sets the login name and
 * the data folder first, then opens the connection and reads both settings tables through it. The
 * stored line and decimal counts are brought into range on the way. An Error from opening or
 * loading is thrown on with the file's path in front.
 */
#include "shell/globals.h"

#include "platform/core/error.h"
#include "platform/core/mask.h"
#include "platform/sms/sealing.h"
#include "schema/tables.h"

#include <QStandardPaths>
#include <algorithm>
#include <pwd.h>
#include <unistd.h>

namespace tallora {
namespace {

// getpwuid gives null for a user id without an account entry; the number then stands in for the
// name.
QString login_name() {
    const passwd* user = getpwuid(getuid());
    return user ? QString::fromLocal8Bit(user->pw_name) : QString::number(getuid());
}

void load_settings() {
    Statement config = sqlca.prepare(
        "select buyprice, saleprice, isprint, printline, pricenum, qtynum from config");
    Statement sms =
        sqlca.prepare("select issms, smstype, smscat, smsname, smspass, smsformat from sms_setup");
    // Both tables must give a row, which is checked before the first setting changes.
    if (!config.next() || !sms.next())
        throw Error("数据库文件已损坏（缺少设置）");

    gs_buyprice = config.text(0);
    gs_saleprice = config.text(1);
    gs_isprint = config.text(2);
    // Clamped as 64 bits before the cast, so that a huge value cannot wrap: 40000 becomes 32767,
    // and -5 becomes 0.
    gi_printline = int(std::clamp<qint64>(config.integer(3), 0, most_rows_per_page));
    gs_pricenum = Mask::pattern_for(decimal_places(config.integer(4)));
    gs_qtynum = Mask::pattern_for(decimal_places(config.integer(5)));

    gs_issms = sms.text(0);
    gs_smstype = sms.text(1);
    gi_smscat = sms.integer(2);
    gs_smsname = sms.text(3);
    gs_smspass = unseal(sms.text(4), sealing_key_path());
    gs_smsformat = sms.text(5);
}

QString data_folder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/tallora/";
}

} // namespace

QString sealing_key_path() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/tallora/sms.key";
}

int decimal_places(qint64 stored) {
    return int(std::clamp<qint64>(stored, 0, Decimal::places));
}

QString default_database_path() {
    return data_folder() + "tallora.db";
}

void connect_shop(QString path) {
    gs_cuserid = login_name();
    gs_path = data_folder();
    if (path.isEmpty())
        path = default_database_path();
    try {
        // load_settings reads through sqlca, so the connection has to be in place first.
        sqlca = open_shop(path);
        load_settings();
    } catch (const Error& error) {
        throw Error(path + "：" + error.reason());
    }
}

} // namespace tallora
