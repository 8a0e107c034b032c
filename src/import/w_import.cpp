#include "import/w_import.h"

#include "import/import_sheet.h"
#include "platform/core/files.h"
#include "platform/spreadsheet/xls_writer.h"
#include "shell/globals.h"
#include "shell/messages.h"

#include <QDir>
#include <QProcess>

namespace tallora {
namespace {

// A workbook that holds only the captions, in the order in which the import reads its fields.
QByteArray empty_workbook(const GridDefinition& grid) {
    std::vector<XlsWriter::Column> columns;
    for (const Column& column : grid.columns)
        if (!column.caption.isEmpty())
            columns.push_back({column.caption, column.width, "", column.type == Type::decimal});
    return XlsWriter(columns).finish();
}

// The desktop's opener says only once it has tried whether it found a file manager; where it did
// not, the clerk learns where the folder is. The opener is not owned by a window, whose end would
// kill it and the file manager that it may be waiting for; it deletes itself when it ends.
void show_in_file_manager(const QString& folder) {
    auto* opener = new QProcess;
    const auto failed = [folder] { f_showwarn("无法打开文件管理器", "导入模板在 " + folder); };
    QObject::connect(opener, &QProcess::finished, [=](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0)
            failed();
        opener->deleteLater();
    });
    QObject::connect(opener, &QProcess::errorOccurred, [=](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            failed();
            opener->deleteLater();
        }
    });
    opener->start("xdg-open", {folder});
}

void open_templates() {
    const QDir folder(gs_path + "数据导入模板");
    const bool ready = attempt("生成导入模板失败", [&] {
        folder.mkpath(".");
        for (const ImportKind& kind : import_kinds)
            if (const QString path = folder.filePath(kind.key + QString("表.xls"));
                !QFile::exists(path))
                f_filewrite(empty_workbook(kind.grid), path);
    });
    if (ready)
        show_in_file_manager(folder.path());
}

} // namespace

w_import::w_import() : w_windows_ancestor("w_import", "数据导入") {
    auto* u_tabstrip = new uo_qmvts_container;
    body->addWidget(u_tabstrip);
    for (const ImportKind& kind : import_kinds)
        u_tabstrip->of_add_item(kind.key, kind.picture_name, new ImportSheet(kind));
    u_tabstrip->setCurrentIndex(0);
    add_button("cb_1", "打开模板(&O)", "Folderopen.ico", open_templates);
    add_close_button("cb_exit");
    fit_to_screen({1240, 620});
}

} // namespace tallora
