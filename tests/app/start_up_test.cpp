/*
 * Tests how the program starts, answers its command line, opens sheets, quits and keeps its theme.
 * Tests of start-up failures and options run the real program as a child process and judge its
 * exit code and output. The others drive a frame inside the test process. Where a dialog or menu
 * will appear, its handler is registered before the action that opens it.
 */
#include "platform/core/files.h"
#include "shell/look.h"
#include "support/shop.h"

#include <QApplication>
#include <QMenuBar>
#include <QProcess>
#include <QSettings>
#include <QTimer>
#include <sys/stat.h>

namespace tallora {
namespace {

using StartUp = Shop;
using namespace std::chrono_literals;

struct Ended {
    int exit_code;
    QString output;
};

// Merges standard error into the output, so a test can look for a message without knowing which
// stream it went to. A program that doesn't end within QProcess's default wait of 30 seconds fails
// the test here.
Ended run_program(const QStringList& arguments) {
    QProcess program;
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(TALLORA_PROGRAM, arguments);
    EXPECT_TRUE(program.waitForFinished());
    return {program.exitCode(), QString::fromUtf8(program.readAll())};
}

TEST_F(StartUp, CreatesAShopWithItsDefaultSettings) {
    EXPECT_EQ(sql("select * from config"), "预设进价|预设售价|0|2|2|8");
    EXPECT_EQ(sql("select issms from sms_setup"), "0");
    // The database must be the only file in the folder, with no side file left next to it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList("shop.db"));
    // The limit on a name's length is kept by the database itself: an insert of 51 characters past
    // the user interface fails too.
    EXPECT_THROW(sql("insert into pds_int (pname) values ('" + QString(51, u'箱') + "')"),
                 std::logic_error);
}

TEST_F(StartUp, RefusesAFileThatIsNotASoundShopAndLeavesItUntouched) {
    const auto with = [&](const QString& pragma) {
        sql("pragma " + pragma);
        return read_file(database, 1 << 20);
    };
    // Copied before the cases below change the header, since the truncated and the overwritten
    // file are made from it.
    const QByteArray sound = with("user_version");
    // What the engine finds damaged, as it reads the file's first page or checks the rest, is
    // marked so; a sound file of another kind is not.
    const struct {
        // The overwritten case fills bytes 20480 to 24575 with 'x', leaving the start of the file
        // intact. The last case still carries the version 99 set just before it, so it also shows
        // that a foreign application id is reported ahead of a newer version.
        QByteArray bytes;
        QString reason;
        bool marked;
    } cases[] = {{"just some text, long enough to have been a header", "文件不是数据库", true},
                 {"", "不是 Tallora", false},
                 {sound.left(sound.size() / 2), "已损坏", true},
                 {QByteArray(sound).replace(5 * 4096, 4096, QByteArray(4096, 'x')), "已损坏", true},
                 {with("user_version = 99"), "更新版本", false},
                 {with("application_id = 7"), "不是 Tallora", false}};
    for (const auto& [bytes, reason, marked] : cases) {
        const QString path = write("other.db", bytes);
        // The rounds share one path, so a mark left by the round before would pass for this one's.
        QFile::remove(path + "-damaged");
        const Ended run = run_program({"--database", path});
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_TRUE(run.output.contains(reason) && run.output.contains(path))
            << run.output.toStdString();
        EXPECT_EQ(read_file(path, 1 << 20), bytes);
        EXPECT_EQ(QFile::exists(path + "-damaged"), marked) << run.output.toStdString();
    }

    // What is no regular file is refused for what it is, and nothing is made in a folder.
    const QString empty = folder.filePath("empty");
    ASSERT_TRUE(QDir().mkdir(empty));
    // A program that waited for data from the pipe would hang; here it has to report an error and
    // end.
    const QString fifo = folder.filePath("fifo");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString path, reason;
    } others[] = {{empty, "这是一个文件夹，不是数据库文件"},
                  {fifo, "磁盘读写出错"},
                  {"/dev/null", "这不是 Tallora 的数据库"}};
    for (const auto& [path, reason] : others) {
        const Ended run = run_program({"--database", path});
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_TRUE(run.output.contains(path + "：" + reason)) << run.output.toStdString();
    }
    // Hidden entries count too, so a side file starting with a dot would also be noticed.
    EXPECT_TRUE(QDir(empty).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST_F(StartUp, AnswersItsOptions) {
    const QString version = run_program({"--version"}).output;
    EXPECT_TRUE(version.startsWith("tallora 1.")) << version.toStdString();
    script.dialog("w_about", [&](QWidget* about) {
        // The about box and the command line must give the same version: the label without its
        // prefix, put after "tallora ", has to equal the whole output, line end included.
        EXPECT_EQ("tallora " + text_of(about, "st_version").remove("版本：") + "\n", version);
    });
    open("关于");
    const QByteArray data_home = qgetenv("XDG_DATA_HOME");
    // The child process inherits the variable, so the default path named in the help must lie in
    // the test's folder. The old value is put back for what follows.
    qputenv("XDG_DATA_HOME", folder.path().toUtf8());
    EXPECT_TRUE(run_program({"--help"}).output.contains(folder.path() + "/tallora/tallora.db"));
    qputenv("XDG_DATA_HOME", data_home);
    // A slip is refused with the usage, and never opens the usual shop instead.
    for (const QString slip : {"--databse", "shop2.db"}) {
        const Ended run = run_program({slip});
        // Wrong usage ends with 2, whereas a database that is refused ends with 1.
        EXPECT_EQ(run.exit_code, 2) << slip.toStdString();
        EXPECT_TRUE(run.output.startsWith("用法：")) << run.output.toStdString();
    }
}

TEST_F(StartUp, TheMenuOpensEverySheetOnceAndEveryPictureExists) {
    const QStringList keys{"商品及库存管理", "商品分类设置", "供应商管理",  "客户管理",
                           "进货管理",       "采购进货单",   "销售管理",    "销售出库单",
                           "采购进货报表",   "销售出库报表", "打印模板设计"};
    // Each key is opened twice, 22 calls in all, yet there must be 11 tabs afterwards: the second
    // call brings the existing sheet to the front.
    for (const QString& key : keys + keys)
        EXPECT_EQ(open(key)->windowTitle(), key);
    EXPECT_EQ(frame->u_tabstrip->count(), keys.size());
    // An icon made from a missing file isn't null itself; only the pixmap drawn from it is.
    // Actions without an icon pass.
    for (const QAction* action : frame->findChildren<QAction*>())
        EXPECT_TRUE(action->icon().isNull() || !action->icon().pixmap(16).isNull())
            << action->text().toStdString();

    tool(open("客户管理"), "关闭");
    // Closing a tab brings the one to its right forward, here the next in the list of keys.
    EXPECT_EQ(front_sheet()->windowTitle(), "进货管理");

    // Alt and a menu's letter open it, at its first entry. The frame's menus have no names.
    script.dialog("", [](QWidget* menu) { QTest::keyClick(menu, Qt::Key_Return); });
    press(Qt::Key_B, Qt::AltModifier);
    // The entry may take effect only after the menu has closed, so the test waits for the sheet.
    EXPECT_TRUE(QTest::qWaitFor([&] { return front_sheet()->windowTitle() == "商品及库存管理"; }))
        << front_sheet()->windowTitle().toStdString();
}

TEST_F(StartUp, QuitClosesTheFrameAndSoEndsTheProgram) {
    // Fires once exec() below runs the event loop; quitting before that would have no loop to end.
    QTimer::singleShot(0, frame.get(), [&] { tool(frame->menuBar(), "退出"); });
    QTimer too_long;
    // If quitting doesn't end the loop, this ends it after 5 seconds with 1, so the test fails
    // instead of hanging.
    too_long.callOnTimeout([] { QApplication::exit(1); });
    too_long.start(5s);
    EXPECT_EQ(QApplication::exec(), 0) << "the program runs on";
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(StartUp, AThemeRecoloursOpenSheetsAndIsRemembered) {
    const auto themes = [&] {
        QStringList names;
        for (const QAction* theme : item(frame->menuBar(), "界面颜色")->menu()->actions())
            names << theme->text() + (theme->isChecked() ? "*" : "");
        return names.join(' ');
    };
    const QWidget* sheet = open("客户管理");
    const auto colour = [sheet] {
        // Lets pending palette events reach the sheet before its colour is read.
        QApplication::processEvents();
        return sheet->palette().window().color();
    };
    open("天蓝");
    const QColor blue = colour();
    open("橄榄绿");
    EXPECT_NE(colour(), blue);
    open("经典");
    EXPECT_NE(colour(), blue);
    restart();
    EXPECT_EQ(themes(), "天蓝 银灰 橄榄绿 经典*");
    // Overwrites the value in memory, so the 4 expected below can only come from what was stored.
    // It is the place of "经典" in the menu.
    gi_theme = 1;
    dress_application();
    EXPECT_EQ(gi_theme, 4);
}

} // namespace
} // namespace tallora
