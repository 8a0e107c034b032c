#include "shell/file_dialogs.h"

#include "shell/messages.h"

#include <QFileDialog>

namespace tallora {
namespace {

QString ask(QFileDialog::AcceptMode mode, const QString& title, const FileKind& kind,
            const QString& start) {
    QFileDialog dialog(front_window(), title, start);
    dialog.setViewMode(QFileDialog::List); // Qt gives the details in English
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilter(kind.description + " (" + kind.pattern + ")");
    dialog.setAcceptMode(mode);
    if (mode == QFileDialog::AcceptSave)
        dialog.setDefaultSuffix(kind.pattern.section('.', -1));
    else
        dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.resize(760, 480);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

} // namespace

QString ask_file_to_open(const QString& title, const FileKind& kind, const QString& start) {
    return ask(QFileDialog::AcceptOpen, title, kind, start);
}

QString ask_file_to_save(const QString& title, const FileKind& kind, const QString& start) {
    return ask(QFileDialog::AcceptSave, title, kind, start);
}

} // namespace tallora
