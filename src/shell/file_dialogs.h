#pragma once

#include <QString>

namespace tallora {

// One kind of file, as a file dialog offers it: "模板文件(*.mb)" and "*.mb".
struct FileKind {
    QString description;
    QString pattern;
};

// The path chosen, or "" if the dialog was cancelled. A name to save under gets the kind's
// extension if it has none. `start` is a folder or a file.
QString ask_file_to_open(const QString& title, const FileKind& kind, const QString& start = {});
QString ask_file_to_save(const QString& title, const FileKind& kind, const QString& start = {});

} // namespace tallora
