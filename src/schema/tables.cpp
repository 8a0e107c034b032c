/*
 * Creates and opens a shop's SQLite file. The table texts use shorthand types, and one_side is
 * filled twice, for purchases and for sales, before expand() turns the whole script into SQL that
 * strict tables accept. create() builds a new file under a temporary name and moves it into place.
 * open_shop() calls it only when the path is missing, then puts old and new files through the same
 * checks.
 */
#include "schema/tables.h"

#include "platform/core/error.h"
#include "platform/db/opening.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryFile>

namespace tallora {
namespace {

constexpr int application_id = 0x54414C41; // "TALA"
// Written into each new file. open_shop() refuses only a higher number, so a change that an older
// program could not work with needs this raised.
constexpr int schema_version = 1;

// Relations hold by value and none is enforced: documents outlive their products and partners.
// "text(n)" and "amount" are spelled out by expand().
constexpr auto catalogue_and_settings = R"(
create table product (
    id integer primary key autoincrement,
    p_name text(255), p_sort text(50), p_int text(50),
    p_inprice amount, p_outprice amount, p_vipprice amount,
    p_qty amount, p_price amount, p_total amount,
    p_content text(255)
) strict;
create index product_by_name on product (p_name);
create index product_by_sort on product (p_sort);

create table Product_Sort (
    id integer primary key autoincrement, lvname text(50), lvprt text(50)
) strict;

create table pds_int (id integer primary key autoincrement, pname text(50)) strict;

create table config (
    buyprice text, saleprice text, isprint text,
    pricenum integer, qtynum integer, printline integer
) strict;
insert into config values ('预设进价', '预设售价', '0', 2, 2, 8);

create table sms_setup (
    issms text, smstype text, smscat integer, smsname text, smspass text, smsformat text
) strict;
insert into sms_setup values ('0', '', 0, '', '', '');

create table QMVR_CUSTOMIZATION (
    id integer primary key autoincrement,
    dataobject text, name text, cuserid text, cur_syntax blob,
    unique (dataobject, cuserid)
) strict;

create table running_number (kind text primary key, last integer not null) strict, without rowid;
)";

// %1 is "in" or "out" and %2 the partner; %3 and %4 are the columns that only sales have.
constexpr auto one_side = R"(
create table %2 (
    id integer primary key autoincrement,
    name text(255), person text(50), phone text(50), fax text(50), mobile text(50), qq text(50),
    email text(50), address text(50), startmoney amount, endmoney amount, content text(255)%3
) strict;
create index %2_by_name on %2 (name);

create table %1_kc (
    %1_id text(50) primary key,
    %1_date text, %1_%2 text(50), %1_keyman text(50),
    %1_total amount, %1_get amount, %1_qk amount,
    %1_content text(255), %1_flag text(1) default '0'
) strict, without rowid;
create index %1_kc_by_date on %1_kc (%1_date);
create index %1_kc_by_%2 on %1_kc (%1_%2, %1_date);

create table %1_product (
    id integer primary key autoincrement,
    %1_id text(50), p_name text(255), p_int text(50),
    p_qty amount, p_price amount, p_total amount, p_content text(255)%4
) strict;
create index %1_product_by_document on %1_product (%1_id);
)";

// An amount is a count of millionths.
QString expand(QString sql) {
    // Must run after the %1 of one_side is filled, because the pattern repeats the column's name:
    // in_id text(50) becomes in_id text check (length(in_id) <= 50). The length counts characters,
    // and a null passes the check. An amount of 12.5 is stored as 12500000.
    return sql.replace(" amount", " integer")
        .replace(QRegularExpression(R"((\w+) text\((\d+)\))"),
                 R"(\1 text check (length(\1) <= \2))");
}

// Built under another name, so that no crash or second copy ever finds half a database.
void create(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Lies in the same folder as the final path, so the rename never has to cross file systems.
    QTemporaryFile file(path + ".XXXXXX");
    if (!file.open())
        throw Error("无法创建数据库文件（" + file.errorString() + "）");
    // One transaction covers the marks, the tables and the default rows. expand() takes the joined
    // script so that the extra sales columns are spelled out as well.
    Database(file.fileName())
        .execute_script(QString("begin; pragma application_id = %1; pragma user_version = %2;")
                            .arg(application_id)
                            .arg(schema_version) +
                        expand(catalogue_and_settings +
                               QString(one_side).arg("in", "supplier", "", "") +
                               QString(one_side).arg("out", "customer", ", rank text(50)",
                                                     ", p_cost amount, p_profit amount")) +
                        "commit;");
    // After a successful rename the object follows the new name and would delete the shop on
    // leaving, hence the switch. If another copy of the program placed its file first, the rename
    // fails but the path exists: this temporary file is removed and the other one gets opened.
    const bool placed = file.rename(path);
    file.setAutoRemove(!placed);
    if (!placed && !QFile::exists(path))
        throw Error("无法创建数据库文件（" + file.errorString() + "）");
}

} // namespace

Database open_shop(const QString& path) {
    if (!QFile::exists(path))
        create(path);
    const StartCheck start(path);
    const Database& database = start.database();
    start.look_for_damage([&] {
        // Comes before the version check, since another program's user_version means nothing here.
        if (database.pragma("application_id").toInt() != application_id)
            throw Error("这不是 Tallora 的数据库");
        if (database.pragma("user_version").toInt() > schema_version)
            throw Error("数据库由更新版本的 Tallora 建立，请升级软件");
        // An empty table passes, as the result is ignored; the point is that SQLite has to find
        // and read each table.
        for (const QString table :
             {"product", "Product_Sort", "pds_int", "supplier", "customer", "in_kc", "in_product",
              "out_kc", "out_product", "QMVR_CUSTOMIZATION", "running_number"})
            database.has_row("select * from " + table + " limit 1");
    });
    return database;
}

} // namespace tallora
