// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace zam {

// Text in the Japanese Windows code page, as the record file keeps names. Names are nearly always
// ASCII or half-width katakana, whose bytes map one to one: those are turned here, and only other
// text goes to the system's converter, which brings a megabyte of ICU tables into memory.

struct CodePageBytes {
    QByteArray bytes;
    bool exact = true; // every character had bytes of its own
};
CodePageBytes toCodePage(const QString &text);

struct CodePageText {
    QString text;      // bytes that could not be read show as U+001A
    bool exact = true; // every byte was read
};
CodePageText fromCodePage(const QByteArray &bytes);

} // namespace zam
