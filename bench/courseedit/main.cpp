// SPDX-License-Identifier: GPL-3.0-or-later
// What one edit of a course costs the editor at the point cap (stages/course/course.h): the
// course drawn again, checked as the stage tool and the game check it, and the editor's picture
// repainted, all within a frame (16 ms) however the course is made.
//
// Two courses of as many points as the cap allows:
// - wide: a road zigzagging over the middle of the picture, every piece as wide as the frame
//   lets it be (280 px) with a rest band on each, so that every piece covers most of the
//   picture: the most a course can ask of the drawing;
// - fine: rows of narrow road joined by tight bends, as the game's own courses are made, only
//   four times as many points as the largest of them.
// BM_RenderAndCheck times the drawing and the checks alone, drawn by rows as the game does and,
// for comparison, by testing every pixel of every shape as it once was; BM_EditInTheEditor one
// step of a point dragged in the real editor window, its repaint included.

#include "bench/windowbenchmarks.h"
#include "logic/stagecheck.h"
#include "stages/course/coursecheck.h"
#include "stages/course/courserender.h"
#include "stages/course/coursewriter.h"
#include "tests/stages/pixelrender.h"
#include "courseeditor/courseeditorwindow.h"
#include "courseeditor/coursepictureview.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

enum Shape { Wide = 0, Fine = 1 };

zam::Course wideCourse()
{
    zam::Course course;
    zam::CoursePoint at{150, 150};
    for (int i = 1; i < zam::coursePointCap; ++i) {
        const zam::CoursePoint to{i % 2 == 1 ? 450 : 150, 150 + (i * 37) % 101};
        course.road.push_back({at, to, 280, 10});
        at = to;
    }
    course.startLength = 40;
    course.goalLength = 40;
    return zam::numberedAsWritten(course);
}

// Rows 14 px apart, each of many short pieces, joined at alternate ends.
zam::Course fineCourse()
{
    zam::Course course;
    zam::CoursePoint at{20, 12};
    int row = 0;
    for (int i = 1; i < zam::coursePointCap; ++i) {
        const int step = i % 20;
        zam::CoursePoint to = at;
        if (step == 0) {
            ++row;
            to.y = 12 + 14 * (row % 27);
        } else {
            to.x = row % 2 == 0 ? 20 + 29 * step : 580 - 29 * step;
        }
        if (to == at)
            to.y += 1;
        course.road.push_back({at, to, 6, 0});
        at = to;
    }
    course.startLength = 10;
    course.goalLength = 10;
    return zam::numberedAsWritten(course);
}

zam::Course courseOf(benchmark::State &state)
{
    const bool wide = state.range(0) == Wide;
    state.SetLabel(wide ? "wide" : "fine");
    return wide ? wideCourse() : fineCourse();
}

void BM_RenderAndCheck(benchmark::State &state)
{
    const zam::Course course = courseOf(state);
    const bool byPixel = state.range(1) == 1;
    state.SetLabel(state.range(0) == Wide ? (byPixel ? "wide, every pixel tested" : "wide, by rows")
                                          : (byPixel ? "fine, every pixel tested" : "fine, by rows"));
    for (auto _ : state) {
        const zam::StagePicture picture = byPixel ? zam::test::renderCourseByPixel(course) : zam::renderCourse(course);
        const zam::StageCheck check = zam::checkStage(picture);
        const auto problem = zam::checkCourse(course);
        benchmark::DoNotOptimize(check);
        benchmark::DoNotOptimize(problem);
    }
}

void BM_EditInTheEditor(benchmark::State &state)
{
    const zam::Course course = courseOf(state);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cap.course"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::fromStdString(zam::writeCourse(course))) < 0) {
        state.SkipWithError("could not write the course");
        return;
    }
    file.close();

    zam::CourseEditorWindow editor;
    editor.setCourseFileChooser([path](QWidget *, const zam::CourseEditorWindow::PathChosen &chosen) { chosen(path); });
    editor.show();
    if (!QTest::qWaitForWindowExposed(&editor)) {
        state.SkipWithError("the editor was never shown");
        return;
    }
    editor.findChild<QAction *>(QStringLiteral("openCourseFile"))->trigger();
    if (editor.document().draft().pointCount() != zam::coursePointCap) {
        state.SkipWithError("the course did not open");
        return;
    }
    auto *view = editor.findChild<zam::CoursePictureView *>(QStringLiteral("coursepicture"));
    // A point in the middle of the road, held and moved to and fro by a pixel.
    const zam::CoursePoint point = course.road[course.road.size() / 2].to;
    const auto at = [](zam::CoursePoint p) { return zam::CoursePictureView::widgetPosition(p).toPoint(); };
    QTest::mousePress(view, Qt::LeftButton, {}, at(point));
    int step = 0;
    for (auto _ : state) {
        ++step;
        QTest::mouseMove(view, at({point.x + step % 2, point.y}));
        view->repaint();
    }
    QTest::mouseRelease(view, Qt::LeftButton, {}, at(point));
}

BENCHMARK(BM_RenderAndCheck)->ArgsProduct({{Wide, Fine}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditInTheEditor)->Arg(Wide)->Arg(Fine)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return zam::bench::runWindowBenchmarks(argc, argv);
}
