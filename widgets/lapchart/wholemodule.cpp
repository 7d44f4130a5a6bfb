// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/lapchart/wholemodule.h"

#include <QCoreApplication>
#include <QFile>

#include <cstring>
#include <link.h>

namespace zam {
namespace {

// Only files of the program's own word size are checked; a file of the other class goes through
// unchecked.
constexpr unsigned char nativeClass = __ELF_NATIVE_CLASS == 64 ? ELFCLASS64 : ELFCLASS32;

// Whether the `length` bytes from `offset` lie inside a file of `size` bytes.
bool inside(quint64 offset, quint64 length, quint64 size)
{
    // Written as a subtraction so that offset plus length cannot overflow. For example, offset 90,
    // length 20 and size 100 test 20 <= 10, which fails.
    return offset <= size && length <= size - offset;
}

template<typename T>
bool readAt(QFile &file, quint64 offset, T &out)
{
    // A failed seek and a short read both count as failure.
    return file.seek(static_cast<qint64>(offset))
           && file.read(reinterpret_cast<char *>(&out), sizeof out) == static_cast<qint64>(sizeof out);
}

} // namespace

QString cutShortModule(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened is not judged here.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const auto size = static_cast<quint64>(file.size());
    ElfW(Ehdr) header{};
    // Anything that is not a native ELF header, or whose program header entries are not the native
    // size, returns empty.
    if (!readAt(file, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0
        || header.e_ident[EI_CLASS] != nativeClass || header.e_phentsize != sizeof(ElfW(Phdr)))
        return {};
    const QString cut = QCoreApplication::translate("zam::WholeModule", "ファイルが途中で切れています（%1 バイト）").arg(size);
    // The entry count is widened before it is multiplied by the entry size.
    if (!inside(header.e_phoff, quint64{header.e_phnum} * sizeof(ElfW(Phdr)), size))
        return cut;
    for (quint64 index = 0; index < header.e_phnum; ++index) {
        ElfW(Phdr) segment{};
        if (!readAt(file, header.e_phoff + index * sizeof(ElfW(Phdr)), segment))
            return cut;
        // PT_NULL entries are unused, so their offsets are not checked.
        if (segment.p_type != PT_NULL && !inside(segment.p_offset, segment.p_filesz, size))
            return cut;
    }
    // An e_shoff of zero means there is no section header table to check.
    if (header.e_shoff != 0 && !inside(header.e_shoff, quint64{header.e_shnum} * header.e_shentsize, size))
        return cut;
    return {};
}

} // namespace zam
