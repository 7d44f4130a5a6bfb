// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>

namespace zam::boardweb {

// Debian's chromium, headless, opening one address in a profile of its own each time: what the
// page shows once its requests are answered (the page's virtual clock runs on while the network
// is idle), as the document or as a picture of the window.
class HeadlessChromium {
public:
    explicit HeadlessChromium(QString program) : program_(std::move(program)) {}

    // The document as it stands after the page's scripts ran; nothing, and `failure` says why,
    // when chromium did not give one.
    std::optional<QString> dumpDom(const QString &url, QString &failure) const;
    // A PNG of the window (1000 × 1000 pixels, one pixel a CSS pixel, sRGB) into `file`.
    bool screenshot(const QString &url, const QString &file, QString &failure) const;

private:
    std::optional<QByteArray> run(const QStringList &what, const QString &url, QString &failure) const;

    QString program_;
};

} // namespace zam::boardweb
