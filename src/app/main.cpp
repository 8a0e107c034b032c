/*
 * Starts the program: it reads the command line, opens the shop's database, shows the frame and
 * runs the event loop. Help and version are answered before any of that. The exit status is 2 for
 * a bad command line, 1 if the database can't be opened, and otherwise 0 or what the event loop
 * returns.
 */
#include "app/frame.h"
#include "platform/core/error.h"
#include "shell/globals.h"
#include "shell/look.h"
#include "shell/messages.h"

#include <QApplication>
#include <QCommandLineParser>
#include <iostream>

namespace {

constexpr auto usage = R"(用法：tallora [--database 文件]
Tallora 店铺管理软件

  --database 文件  使用这个数据库文件，不存在时新建
                   （默认为 %1）
  --help           显示本说明
  --version        显示版本
)";

QString help() {
    return QString(usage).arg(tallora::default_database_path());
}

} // namespace

int main(int argc, char** argv) {
    using namespace tallora;

    // Read before the application is made, so that help needs no display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser options;
    options.addOptions({{"database", "", "file"}, {{"h", "help"}, ""}, {{"v", "version"}, ""}});
    // parse() only reports an error, where process() would print Qt's own text and exit. A stray
    // argument without an option counts as an error too.
    if (!options.parse(arguments) || !options.positionalArguments().isEmpty()) {
        std::cerr << help().toStdString();
        return 2;
    }
    if (options.isSet("help") || options.isSet("version")) {
        std::cout
            << (options.isSet("help") ? help() : "tallora " TALLORA_VERSION "\n").toStdString();
        return 0;
    }

    QApplication application(argc, argv);
    dress_application();
    try {
        connect_shop(options.value("database"));
    } catch (const Error& error) {
        std::cerr << "tallora：无法打开数据库 " << error.what() << std::endl;
        // With no screen there is nobody to close a message.
        if (QApplication::platformName() != "offscreen")
            f_showerror("无法打开数据库", error.reason());
        return 1;
    }
    // Declared after the application, so it is destroyed first; widgets must not outlive the
    // QApplication.
    const auto frame = make_frame();
    frame->show();
    return QApplication::exec();
}
