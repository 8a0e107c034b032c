#pragma once

#include "platform/core/error.h"

// What reading and writing share of BIFF8, the format of Excel 97-2003. A workbook is a run of
// records, each a type, a length and that many little-endian bytes: first those of the workbook as
// a whole, then those of each sheet, every group between a `bof` and an `eof`.

namespace tallora {

enum class Record : quint16 {
    formula = 0x0006,
    eof = 0x000A,
    date_mode = 0x0022,
    file_pass = 0x002F,
    font = 0x0031,
    continuation = 0x003C,
    window1 = 0x003D,
    code_page = 0x0042,
    col_info = 0x007D,
    bound_sheet = 0x0085,
    mul_rk = 0x00BD,
    rich_label = 0x00D6,
    xf = 0x00E0,
    sst = 0x00FC,
    label_sst = 0x00FD,
    recalc_id = 0x01C1, // names what worked the formulas out last
    dimensions = 0x0200,
    number = 0x0203,
    label = 0x0204,
    bool_err = 0x0205,
    string = 0x0207,
    window2 = 0x023E,
    rk = 0x027E,
    style = 0x0293,
    format = 0x041E,
    bof = 0x0809,
};

namespace biff {

inline constexpr quint16 version = 0x0600;

// The kinds of group that a `bof` opens.
inline constexpr quint16 globals = 0x0005;
inline constexpr quint16 worksheet = 0x0010;

// The flags before a string's characters.
inline constexpr quint8 wide = 0x01; // UTF-16, not Latin-1
inline constexpr quint8 phonetic = 0x04;
inline constexpr quint8 rich = 0x08;

inline constexpr int most_rows = 65'536;
inline constexpr int most_columns = 256;

} // namespace biff

inline Error damaged_file() {
    return Error("文件已损坏");
}

inline Error encrypted_file() {
    return Error("文件已加密，请先取消密码");
}

inline Error other_format(const QString& format) {
    return Error("文件是" + format + "，请另存为“Excel 97-2003 工作簿(*.xls)”");
}

inline Error old_format() {
    return other_format("Excel 95或更早的格式");
}

} // namespace tallora
