#include "platform/spreadsheet/compound_file.h"

#include "platform/spreadsheet/biff.h"

#include <QtEndian>
#include <functional>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <memory>
#include <mutex>

namespace tallora {
namespace {

template <typename Object>
using Owned = std::unique_ptr<Object, decltype([](void* object) { g_object_unref(object); })>;

// libgsf also logs the damage that it finds, which the caller is told of anyway. Some of that
// goes to GLib's unnamed domain.
void silence_libgsf() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const char* domain : {"libgsf", "libgsf:msole", ""})
            g_log_set_handler(
                domain, G_LOG_LEVEL_MASK, [](const char*, GLogLevelFlags, const char*, void*) {},
                nullptr);
    });
}

// Throws at the damage that libgsf takes on trust. It allocates by the sizes that a file states,
// leaks entries that stand beside the root, and recurses once for each entry of the directory.
void check_structure(QByteArrayView file) {
    enum Header {
        shifts = 0x1E,
        table_count = 0x2C,
        directory = 0x30,
        small_table_count = 0x40,
        first_index = 0x44,
        first_tables = 0x4C
    };
    enum Entry { left_sibling = 0x44, right_sibling = 0x48, stream_size = 0x78, entry_size = 0x80 };
    constexpr qint64 tables_in_header = 109;
    constexpr qint64 most_entries = 4096;

    const auto word = [&](qint64 offset) -> qint64 {
        if (offset + 4 > file.size())
            throw damaged_file();
        return qFromLittleEndian<quint32>(file.data() + offset);
    };
    // Sectors have 512 or 4096 bytes, and those of small streams 64.
    if (word(shifts) != 0x6'0009 && word(shifts) != 0x6'000C)
        throw damaged_file();
    const qint64 sector_size = 1 << (word(shifts) & 0xFF);
    const qint64 sectors = file.size() / sector_size;
    const auto start = [&](qint64 sector) { return (sector + 1) * sector_size; };
    const qint64 root = start(word(directory));
    if (word(table_count) > sectors || word(small_table_count) > sectors ||
        word(root + stream_size) > file.size() || qint32(word(root + left_sibling)) > 0 ||
        qint32(word(root + right_sibling)) > 0)
        throw damaged_file();

    // Tables give each sector's successor. The header lists the first tables, and a chain of index
    // sectors the rest.
    const qint64 words = sector_size / 4;
    const auto word_in = [&](qint64 sector, qint64 place) {
        return word(start(sector) + place * 4);
    };
    const auto table = [&](qint64 number) {
        if (number < tables_in_header)
            return word(first_tables + number * 4);
        qint64 index = word(first_index);
        for (number -= tables_in_header; number >= words - 1; number -= words - 1)
            index = word_in(index, words - 1);
        return word_in(index, number);
    };
    qint64 entries = 0;
    for (qint64 at = word(directory); at < sectors; at = word_in(table(at / words), at % words))
        if ((entries += sector_size / entry_size) > most_entries)
            throw damaged_file();
}

// Null if there is none. Writers differ in the case of these names.
Owned<GsfInput> open_stream(GsfInfile* folder, const char* name) {
    for (int i = 0, count = gsf_infile_num_children(folder); i < count; ++i) {
        if (qstricmp(gsf_infile_name_by_index(folder, i), name) != 0)
            continue;
        Owned<GsfInput> stream(gsf_infile_child_by_index(folder, i));
        if (!stream)
            throw damaged_file();
        return stream;
    }
    return nullptr;
}

} // namespace

bool is_compound_file(QByteArrayView file) {
    return file.startsWith("\xD0\xCF\x11\xE0");
}

QByteArray workbook_stream(QByteArrayView file) {
    check_structure(file);
    silence_libgsf();
    const Owned<GsfInput> source(
        gsf_input_memory_new(reinterpret_cast<const guint8*>(file.data()), file.size(), false));
    const Owned<GsfInfile> folder(gsf_infile_msole_new(source.get(), nullptr));
    if (!folder)
        throw damaged_file();

    const Owned<GsfInput> stream = open_stream(folder.get(), "Workbook");
    if (!stream) {
        if (open_stream(folder.get(), "EncryptedPackage"))
            throw encrypted_file();
        if (open_stream(folder.get(), "Book"))
            throw old_format();
        throw Error("文件已损坏，或不是Excel工作簿");
    }
    const qint64 size = gsf_input_size(stream.get());
    if (size <= 0 || size > file.size())
        throw damaged_file();
    const auto* bytes = reinterpret_cast<const char*>(gsf_input_read(stream.get(), size, nullptr));
    if (!bytes)
        throw damaged_file();
    // A stream that lies in one piece, as most do, is not copied.
    const bool in_place = !std::less()(bytes, file.begin()) && std::less()(bytes, file.end());
    return in_place ? QByteArray::fromRawData(bytes, size) : QByteArray(bytes, size);
}

QByteArray compound_file(QByteArrayList pieces) {
    const Owned<GsfOutput> memory(gsf_output_memory_new());
    const Owned<GsfOutfile> folder(gsf_outfile_msole_new(memory.get()));
    const Owned<GsfOutput> stream(gsf_outfile_new_child(folder.get(), "Workbook", false));
    bool written = true;
    while (written && !pieces.empty()) {
        const QByteArray piece = pieces.takeFirst();
        written = gsf_output_write(stream.get(), piece.size(),
                                   reinterpret_cast<const guint8*>(piece.data()));
    }
    if (!written || !gsf_output_close(stream.get()) || !gsf_output_close(GSF_OUTPUT(folder.get())))
        throw Error("无法生成Excel文件");
    const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()));
    return QByteArray(reinterpret_cast<const char*>(bytes), gsf_output_size(memory.get()));
}

} // namespace tallora
