// SPDX-License-Identifier: GPL-3.0-or-later
// zam-editor-shot PNG: draws the course editor as a player finds it after opening one of the
// game's stages and taking a point, for the README. Run on Qt's offscreen platform.

#include "courseeditor/coursepictureview.h"
#include "courseeditor/courseeditorwindow.h"
#include "widgets/formkit.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fputs("usage: zam-editor-shot PNG\n", stderr);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zam::installGameFonts();

    zam::CourseEditorWindow editor;
    editor.show();
    if (!QTest::qWaitForWindowExposed(&editor))
        return 1;
    auto *stage = editor.findChild<QAction *>(QStringLiteral("builtInCourse2"));
    auto *picture = editor.findChild<zam::CoursePictureView *>(QStringLiteral("coursepicture"));
    if (!stage || !picture)
        return 1;
    stage->trigger();
    // A point of the road taken, its piece's width and rest in the boxes.
    const auto &road = editor.document().draft().road.points;
    if (road.size() < 3)
        return 1;
    QTest::mouseClick(picture, Qt::LeftButton, {}, zam::CoursePictureView::widgetPosition(road[2]).toPoint());
    QApplication::processEvents();

    if (!editor.grab().save(QString::fromLocal8Bit(argv[1]), "PNG"))
        return 1;
    return 0;
}
