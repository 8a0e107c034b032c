/*
 * Sets up the shop that a test works on and reaches behind its windows with plain SQL. The
 * statements run on whatever database sqlca holds at the time, which a restart replaces along with
 * the frame.
 */
#include "support/shop.h"

#include "app/frame.h"
#include "platform/core/files.h"
#include "shell/look.h"

#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <mutex>
#include <sqlite3.h>

namespace tallora {

QString sql(const QString& statements) {
    static const QRegularExpression amount(R"(\$(-?[0-9.]+))");
    QString text = statements;
    // Searches afresh after each replacement, since the offsets have moved: "$12.5" becomes
    // 12500000, which holds no dollar sign to find again.
    for (QRegularExpressionMatch match; (match = amount.match(text)).hasMatch();)
        text.replace(match.capturedStart(), match.capturedLength(),
                     QString::number(Decimal::parse(match.captured(1)).millionths()));

    const auto add_row = [](void* rows, int count, char** values, char** names) {
        // The column's name alone decides: max(p_qty) is shown as a decimal, but max(p_inprice)
        // does not begin with p_ and stays in millionths.
        static const QRegularExpression is_amount(
            "^p_.*price|_qty|_total|money|_get|_qk|p_cost|p_profit");
        QStringList cells;
        for (int i = 0; i < count; ++i)
            cells << (!values[i] ? "-"
                      : QString(names[i]).contains(is_amount)
                          ? Decimal::from_millionths(std::atoll(values[i])).to_string()
                          : values[i]);
        *static_cast<QStringList*>(rows) << cells.join('|');
        return 0;
    };
    QStringList rows;
    // Rows of several selects run together in one list. A failing statement ends the run, but
    // those before it have taken effect.
    if (sqlite3_exec(sqlca.handle(), qUtf8Printable(text), add_row, &rows, nullptr) != SQLITE_OK)
        throw std::logic_error(sqlite3_errmsg(sqlca.handle()));
    return rows.join("; ");
}

void refuse(const QString& write) {
    // Dropping first keeps one refusal at most. The trigger is temporary, so it ends with its
    // connection, and it fires per row: a write that touches no row still succeeds.
    sql("drop trigger if exists refusal");
    if (!write.isEmpty())
        sql("create temp trigger refusal before " + write +
            " begin select raise(abort, 'refused'); end");
}

QString read_with_xlrd(const QString& path) {
    QProcess reader;
    reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    reader.start("/usr/bin/python3", {TESTS_DIR "/support/dump_xls.py", path});
    reader.waitForFinished();
    return QString::fromUtf8(reader.readAll()).trimmed();
}

Shop::Shop() {
    static std::once_flag dressed;
    std::call_once(dressed, dress_application);
    // Cleared before the frame is made, so that it starts without settings stored by an earlier
    // test.
    QSettings().clear();
    restart();
}

void Shop::restart() {
    // The old frame goes before its connection is replaced, and the new one is built on the new
    // connection.
    frame.reset();
    connect_shop(database);
    frame = make_frame();
    frame->resize(1366, 728);
    frame->show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get()));
}

QWidget* Shop::open(const QString& title) {
    tool(frame->menuBar(), title);
    return front_sheet();
}

QString Shop::write(const QString& name, const QByteArray& bytes) const {
    f_filewrite(bytes, folder.filePath(name));
    return folder.filePath(name);
}

} // namespace tallora
