/*
 * Reads, writes and deletes the signed-in user's template, in the QMVR_CUSTOMIZATION row selected
 * by the name of the print's rows and gs_cuserid.
 */
#include "documents/templates.h"

#include "platform/core/error.h"
#include "shell/globals.h"

namespace tallora {

QByteArray read_template(const PrintDefinition& print) {
    Statement row = sqlca.prepare(
        "select cur_syntax from QMVR_CUSTOMIZATION where dataobject = ? and cuserid = ?",
        {print.rows.name, gs_cuserid});
    const QByteArray bytes = row.next() ? row.bytes(0) : QByteArray();
    // No bytes means 0 blanks in a size of 0, so this one comparison also covers a missing row.
    return bytes.count(' ') == bytes.size() ? QByteArray() : bytes;
}

void store_template(const PrintDefinition& print, const QByteArray& bytes) {
    // Where the row exists already, only cur_syntax is replaced; its name stays as first stored.
    sqlca.write_one_row(
        "insert into QMVR_CUSTOMIZATION (dataobject, name, cuserid, cur_syntax) "
        "values (?, ?, ?, ?) on conflict do update set cur_syntax = excluded.cur_syntax",
        {print.rows.name, print.rows.title, gs_cuserid, bytes});
}

void delete_template(const PrintDefinition& print) {
    Transaction transaction(sqlca);
    if (sqlca.execute("delete from QMVR_CUSTOMIZATION where dataobject = ? and cuserid = ?",
                      {print.rows.name, gs_cuserid}) == 0)
        throw Error("没有自定义模板");
    transaction.commit();
}

} // namespace tallora
