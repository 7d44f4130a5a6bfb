// SPDX-License-Identifier: GPL-3.0-or-later
// The stage clear, game over, screen explanation and version windows, as a player meets them.
#include "assets/gameassets.h"
#include "tests/windows/modal.h"
#include "windows/gameoverwindow.h"
#include "windows/helpwindow.h"
#include "windows/stageclearwindow.h"
#include "windows/versionwindow.h"

#include <QLabel>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <ostream>

namespace {

// Converts the game's own colour value through zam::toQtRgb, so palette checks compare against the
// same colour numbers the windows are given, such as 0xFFFFFF for a white title.
QColor qtColour(zam::Colour c)
{
    return QColor::fromRgb(zam::toQtRgb(c));
}

// ---- Every window: its OK button and its title bar both end exec() the same way ----

struct ClosingCase {
    // Window name, used both as the instance's test name and by PrintTo when a case fails.
    const char *window;
    // Builds a fresh dialog for every test, so no test sees a window another test already showed
    // or closed.
    std::function<std::unique_ptr<QDialog>()> make;
    // Object name of the OK button, looked up with findChild and handed to clickOnNextModal.
    QString okButton;
    // The OK button's text as the player reads it; the version window's is plain "OK", the others
    // use full-width letters.
    QString okText;
    QString headline; // the first thing a player reads
};

// Lets gtest name a failing case by its window instead of printing the struct's raw bytes, which
// hold a std::function.
void PrintTo(const ClosingCase &c, std::ostream *os)
{
    *os << c.window;
}

class Closing : public ::testing::TestWithParam<ClosingCase> {};

TEST_P(Closing, OkButtonEndsTheWindowAfterShowingItsTexts)
{
    const ClosingCase &c = GetParam();
    const auto window = c.make();
    QString seen;
    // Armed before exec() because exec() blocks until the dialog ends; the helper clicks the named
    // button once the dialog is modal and writes what it found shown into seen.
    clickOnNextModal(c.okButton, &seen);
    EXPECT_EQ(window->exec(), QDialog::Accepted);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ザムロク"));
    // The helper's texts come joined by '|', so splitting and using contains() checks each text as
    // a whole entry, not as a substring of another.
    const QStringList texts = seen.split(u'|');
    EXPECT_TRUE(texts.contains(c.headline)) << seen.toStdString();
    EXPECT_TRUE(texts.contains(c.okText)) << seen.toStdString();
}

TEST_P(Closing, TitleBarCloseDoesWhatOkDoes)
{
    const auto window = GetParam().make();
    // close() is what the title bar's close button triggers; exec() must still report Accepted,
    // exactly as the OK click does.
    onNextModal([](QWidget *modal) { modal->close(); });
    EXPECT_EQ(window->exec(), QDialog::Accepted);
    EXPECT_FALSE(window->isVisible());
}

TEST_P(Closing, OffersNeitherMinimiseNorMaximiseAndCannotBeResized)
{
    const auto window = GetParam().make();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // Equal minimum and maximum sizes give the window a fixed size, which is how the test judges
    // it cannot be resized.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    auto *ok = window->findChild<QAbstractButton *>(GetParam().okButton);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->toolTip(), QStringLiteral("ＯＫ"));
    // The button's rectangle must lie wholly inside the window's own rectangle, or part of it
    // would be clipped away.
    EXPECT_TRUE(window->rect().contains(ok->geometry())) << "the OK button is cut off";
}

// The last argument turns each case's window field into the instance suffix, for example
// Closing.TitleBarCloseDoesWhatOkDoes/GameOver.
INSTANTIATE_TEST_SUITE_P(
    InfoWindows, Closing,
    ::testing::Values(
        ClosingCase{"StageClear", [] { return std::make_unique<zam::StageClearWindow>(); },
                    QStringLiteral("stageclearokbutton"), QStringLiteral("ＯＫ"), QStringLiteral("ＳＴＡＧＥ　ＣＬＥＡＲ")},
        ClosingCase{"GameOver", [] { return std::make_unique<zam::GameOverWindow>(); },
                    QStringLiteral("gameoverokbutton"), QStringLiteral("ＯＫ"), QStringLiteral("ＧＡＭＥ  　ＯＶＥＲ")},
        ClosingCase{"ScreenExplanation", [] { return std::make_unique<zam::HelpWindow>(); },
                    QStringLiteral("helpokbutton"), QStringLiteral("ＯＫ"),
                    QStringLiteral("画面説明（リバース時は青と赤が入れ替わります）")},
        ClosingCase{"Version", [] { return std::make_unique<zam::VersionWindow>(); }, QStringLiteral("verok"),
                    QStringLiteral("OK"), QStringLiteral("ザムロク")}),
    [](const auto &test) { return std::string(test.param.window); });

// ---- The big titles: three offset copies, the bright one on top ----

struct TitleCase {
    const char *window;
    std::function<std::unique_ptr<QDialog>()> make;
    QString text;
    std::array<QString, 3> layers; // in the order they are stacked, bottom first
    // Colour the top, bright copy must be painted in; the shadow copies beneath are not checked
    // for colour.
    zam::Colour top;
    QStringList lines; // as the title reads on screen
};

void PrintTo(const TitleCase &c, std::ostream *os)
{
    *os << c.window;
}

class LayeredTitle : public ::testing::TestWithParam<TitleCase> {};

// Lays the label's text out the way it is painted: wrapped at words within its width.
QStringList shownLines(const QLabel *label)
{
    // The layout takes the label's font and alignment, and wraps only when the label has wordWrap
    // set, so a non-wrapping label always comes out as a single line.
    QTextLayout layout(label->text(), label->font());
    QTextOption option(label->alignment());
    option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label->contentsRect().width());
        lines << label->text().mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

TEST_P(LayeredTitle, TheBrightCopyLiesOverTheShadows)
{
    const TitleCase &c = GetParam();
    const auto window = c.make();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));

    // Starts as the whole window and is narrowed by each layer's rectangle mapped into window
    // coordinates; what remains is where all three copies overlap.
    QRect common = window->rect();
    for (const QString &name : c.layers) {
        const auto *layer = window->findChild<QLabel *>(name);
        ASSERT_NE(layer, nullptr) << name.toStdString();
        EXPECT_EQ(layer->text(), c.text);
        EXPECT_FALSE(layer->autoFillBackground()) << "hides the copies underneath";
        common &= QRect(layer->mapTo(window.get(), QPoint(0, 0)), layer->size());
    }
    // An empty overlap would leave no point at which to ask which copy lies on top.
    ASSERT_FALSE(common.isEmpty());

    const auto *top = window->findChild<QLabel *>(c.layers.back());
    // childAt returns the topmost child at that point, so the last-listed layer, the bright one,
    // must be stacked above both shadows.
    EXPECT_EQ(window->childAt(common.center()), top);
    EXPECT_EQ(top->palette().color(QPalette::WindowText), qtColour(c.top));
}

TEST_P(LayeredTitle, BreaksBetweenWordsOnly)
{
    const TitleCase &c = GetParam();
    const auto window = c.make();
    // Every copy, not only the top one, must break the same way, or the offset shadows would no
    // longer line up under the bright text.
    for (const QString &name : c.layers) {
        const auto *layer = window->findChild<QLabel *>(name);
        ASSERT_NE(layer, nullptr) << name.toStdString();
        EXPECT_EQ(shownLines(layer), c.lines) << name.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    InfoWindows, LayeredTitle,
    ::testing::Values(
        TitleCase{"StageClear", [] { return std::make_unique<zam::StageClearWindow>(); },
                  QStringLiteral("ＳＴＡＧＥ　ＣＬＥＡＲ"),
                  {QStringLiteral("stageclear1"), QStringLiteral("stageclear2"), QStringLiteral("stageclear3")}, 0xFFFFFF,
                  {QStringLiteral("ＳＴＡＧＥ"), QStringLiteral("ＣＬＥＡＲ")}},
        TitleCase{"GameOver", [] { return std::make_unique<zam::GameOverWindow>(); },
                  QStringLiteral("ＧＡＭＥ  　ＯＶＥＲ"), {QStringLiteral("gameover1"), QStringLiteral("gameover2"), QStringLiteral("gameover3")},
                  0xFFFFFF, {QStringLiteral("ＧＡＭＥ"), QStringLiteral("ＯＶＥＲ")}},
        TitleCase{"Version", [] { return std::make_unique<zam::VersionWindow>(); }, QStringLiteral("ザムロク"),
                  {QStringLiteral("vertitle(0)"), QStringLiteral("vertitle(1)"), QStringLiteral("vertitle(2)")}, 0xC0FFC0,
                  {QStringLiteral("ザムロク")}}),
    [](const auto &test) { return std::string(test.param.window); });

// ---- The screen explanation: each colour beside its name and what it does ----

struct ExplainedColour {
    QString swatch;
    zam::Colour colour;
    QString nameLabel;
    QString name;
    QString explanationLabel;
    QString explanation;
};

TEST(ScreenExplanation, EachColourSitsBesideItsNameAndMeaning)
{
    // Listed in the order the rows must run down the window; the object names do not follow that
    // order (startcolor4 comes third, startcolor last), so each row pairs its names explicitly.
    const std::array<ExplainedColour, 5> rows{{
        {QStringLiteral("startcolor1"), 0xFF0000, QStringLiteral("startlabel1"), QStringLiteral("スタート地点"), QStringLiteral("説明文1"),
         QStringLiteral("ここをクリックすれば始まります")},
        {QStringLiteral("startcolor2"), 0x0000FF, QStringLiteral("startlabel2"), QStringLiteral("ゴール地点"), QStringLiteral("説明文2"),
         QStringLiteral("ここに来ればゴールです")},
        {QStringLiteral("startcolor4"), 0x00FF00, QStringLiteral("startlabel5"), QStringLiteral("休憩所"), QStringLiteral("説明文5"),
         QStringLiteral("ここにいる間はタイムが止まります")},
        {QStringLiteral("startcolor3"), 0xC0C0C0, QStringLiteral("startlabel3"), QStringLiteral("道"), QStringLiteral("説明文3"),
         QStringLiteral("ここを通ります")},
        {QStringLiteral("startcolor"), 0x000000, QStringLiteral("startlabel4"), QStringLiteral("壁"), QStringLiteral("説明文4"),
         QStringLiteral("これに触ると終わりです")},
    }};
    zam::HelpWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // Starts below any real y so the first row passes the ordering check even when it sits at y 0.
    int previousRow = -1;
    for (const ExplainedColour &row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        const auto *swatch = window.findChild<QLabel *>(row.swatch);
        const auto *name = window.findChild<QLabel *>(row.nameLabel);
        const auto *explanation = window.findChild<QLabel *>(row.explanationLabel);
        ASSERT_TRUE(swatch && name && explanation);

        // The swatch carries no text; its colour comes only from the filled background in the
        // Window role.
        EXPECT_TRUE(swatch->text().isEmpty());
        EXPECT_TRUE(swatch->autoFillBackground());
        EXPECT_EQ(swatch->palette().color(QPalette::Window), qtColour(row.colour));
        EXPECT_EQ(name->text(), row.name);
        EXPECT_EQ(explanation->text(), row.explanation);

        // Read across: swatch, name, explanation on one line; the lines run down in this order.
        EXPECT_EQ(name->y(), swatch->y());
        EXPECT_EQ(explanation->y(), swatch->y());
        EXPECT_LT(swatch->x(), name->x());
        EXPECT_LT(name->x(), explanation->x());
        // Each row must lie strictly lower than the one before it, giving the top-to-bottom order
        // of the table.
        EXPECT_GT(swatch->y(), previousRow);
        previousRow = swatch->y();

        // The whole explanation fits its box.
        EXPECT_LE(explanation->fontMetrics().horizontalAdvance(row.explanation),
                  explanation->contentsRect().width());
    }
}

// ---- The version window: its own icon, and the game's icon as the pointer ----

TEST(VersionWindow, CarriesTheNotePadIconAndTheGamePointer)
{
    zam::VersionWindow window;
    const QIcon expectedIcon = zam::assets::versionWindowIcon();
    ASSERT_FALSE(window.windowIcon().isNull());
    // QIcon has no equality of its own, so every size the expected icon provides is rendered and
    // the images compared.
    for (const QSize size : expectedIcon.availableSizes())
        EXPECT_EQ(window.windowIcon().pixmap(size).toImage(), expectedIcon.pixmap(size).toImage());

    const QCursor expectedPointer = zam::assets::mouseIconPointer();
    const auto *frame = window.findChild<QWidget *>(QStringLiteral("verback2"));
    ASSERT_NE(frame, nullptr);
    // The window itself and its verback2 frame must both show the game's pointer, judged by the
    // cursor's image and its hot spot.
    for (const QWidget *surface : {static_cast<const QWidget *>(&window), frame}) {
        EXPECT_EQ(surface->cursor().pixmap().toImage(), expectedPointer.pixmap().toImage());
        EXPECT_EQ(surface->cursor().hotSpot(), expectedPointer.hotSpot());
    }

    const auto *mail = window.findChild<QLabel *>(QStringLiteral("veremail"));
    ASSERT_NE(mail, nullptr);
    EXPECT_TRUE(mail->text().startsWith(QStringLiteral("E-mail ")));
    const auto *version = window.findChild<QLabel *>(QStringLiteral("verver"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), QStringLiteral("ver 1.18"));
}

} // namespace

TEST(VersionWindow, EveryLineFitsItsLabel)
{
    zam::VersionWindow window;
    for (const char *name : {"verpelorn", "veremail", "verver"}) {
        const auto *label = window.findChild<QLabel *>(QString::fromUtf8(name));
        ASSERT_NE(label, nullptr) << name;
        // A text wider than its label's contents rectangle would be clipped, so each of the three
        // lines' widths is measured in the label's own font.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
            << name << ": " << label->text().toStdString();
    }
    EXPECT_TRUE(window.findChild<QLabel *>(QStringLiteral("veremail"))->text().startsWith(QStringLiteral("E-mail ")));
}
