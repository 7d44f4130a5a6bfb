// SPDX-License-Identifier: GPL-3.0-or-later
// zamdraw: draws the game's pictures, pointers and icons into the folder given as its argument.

#include "assets/draw/buttonpictures.h"
#include "assets/draw/hand.h"
#include "assets/draw/mouseicon.h"
#include "assets/draw/notepadicon.h"
#include "assets/draw/titlecheck.h"
#include "assets/draw/titlepicture.h"

#include "assetfiles.h"
#include "assets/imagepicture.h"
#include "stages/course/bmpfile.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace {

using namespace zam;

// Writes files into one folder. A failure is reported and remembered, but writing goes on, so
// every file is tried and ok() tells whether all of them succeeded.
class Writer {
public:
    explicit Writer(QDir folder) : folder_(std::move(folder)) {}

    void image(const QImage &picture, const QString &name)
    {
        // Always saved as PNG, whatever the name's extension.
        if (!picture.save(folder_.filePath(name), "PNG"))
            fail(name);
    }

    void bytes(const std::vector<std::uint8_t> &data, const QString &name)
    {
        QFile file(folder_.filePath(name));
        const auto size = static_cast<qint64>(data.size());
        // A short write counts as a failure, the same as a file that will not open.
        if (!file.open(QIODevice::WriteOnly)
            || file.write(reinterpret_cast<const char *>(data.data()), size) != size)
            fail(name);
    }

    bool ok() const { return ok_; }

private:
    void fail(const QString &name)
    {
        QTextStream(stderr) << "zamdraw: cannot write " << folder_.filePath(name) << '\n';
        // Once false, ok_ stays false for the rest of the run.
        ok_ = false;
    }

    QDir folder_;
    bool ok_ = true;
};

// For example, stem "zamroku" and size 32 give "zamroku-32.png".
QString sized(const char *stem, int size)
{
    return QStringLiteral("%1-%2.png").arg(QLatin1String(stem)).arg(size);
}

} // namespace

int main(int argc, char *argv[])
{
    // Fonts need a platform, and a build has no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's platform set-up looks into the session's runtime folder, and says so on stderr where a
    // build's shell has none. Nothing is kept there: a private folder of this run will do.
    std::optional<QTemporaryDir> runtime;
    // Only applies when the variable is unset. If the temporary folder cannot be made, the
    // variable stays unset. The folder lives as long as runtime, until main returns, and
    // QTemporaryDir then removes it.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")
        && runtime.emplace(QDir::temp().filePath(QStringLiteral("zamdraw-runtime-XXXXXX"))).isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
    // Created only after both variables are set, because the platform is set up when the
    // application is constructed.
    QGuiApplication app(argc, argv);

    QTextStream err(stderr);
    // Usage errors exit with 2; every other failure exits with 1.
    if (argc != 2) {
        err << "usage: zamdraw OUTPUT-FOLDER\n";
        return 2;
    }
    QDir folder(QString::fromLocal8Bit(argv[1]));
    // mkpath creates the folder and its parents, and it also succeeds when the folder already
    // exists.
    if (!folder.mkpath(QStringLiteral("."))) {
        err << "zamdraw: cannot create " << folder.path() << '\n';
        return 1;
    }

    // A missing font or an unfit title stops the run before any file is written.
    const auto font = draw::titleFont();
    if (!font) {
        err << "zamdraw: the font IPAPGothic is missing (Debian package fonts-ipafont-gothic)\n";
        return 1;
    }
    const QImage title = draw::titlePicture(*font);
    if (const QStringList problems = draw::titleProblems(title); !problems.isEmpty()) {
        err << "zamdraw: the title picture is unfit: " << problems.join(QStringLiteral("; ")) << '\n';
        return 1;
    }

    namespace files = assets::files;
    Writer out(folder);
    // The title alone is written as BMP bytes through the stage picture path; everything else is
    // PNG.
    out.bytes(encodeBmp(toStagePicture(title)), files::title);
    out.image(draw::trianglePicture(draw::Pointing::Left), files::leftTriangle);
    out.image(draw::trianglePicture(draw::Pointing::Right), files::rightTriangle);
    out.image(draw::bentArrowPicture(), files::bentArrow);
    // Black hand with a white outline for the surface, and the colours reversed for buttons.
    out.image(draw::handPicture(qRgb(0, 0, 0), qRgb(255, 255, 255)), files::surfacePointer);
    out.image(draw::handPicture(qRgb(255, 255, 255), qRgb(0, 0, 0)), files::buttonPointer);
    // The map pointer's hand is moved one pixel to the left.
    const draw::MonoPointer map = draw::invertingHand(-1);
    out.image(map.bitmap, files::mapPointerBitmap);
    out.image(map.mask, files::mapPointerMask);
    for (const int size : files::gameIconSizes)
        out.image(draw::mouseIcon(size), sized(files::gameIconStem, size));
    for (const int size : files::versionIconSizes)
        out.image(draw::notepadIcon(size), sized(files::versionIconStem, size));
    // Exits with 1 if any single file failed.
    return out.ok() ? 0 : 1;
}
