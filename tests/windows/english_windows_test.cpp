// SPDX-License-Identifier: GPL-3.0-or-later
// Every window of the game in English: no text the player reads is left in Japanese, and none
// is cut off by the control it stands in (the windows keep the sizes they have in Japanese).
// Holder names are the players' own and stay as typed; object names are never shown.
// The same measure of fit holds the Japanese windows too, which keeps the measure honest.
// With ZAM_ENGLISH_SHOTS=<folder> the windows' pictures are written there as well.
#include "process/language.h"
#include "tests/windows/windowtour.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTableView>
#include <QTextLayout>
#include <QToolButton>

#include <algorithm>

namespace {

// Kana, kanji, Japanese punctuation and full-width forms: what no English text holds.
bool hasJapanese(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x3000 && u <= 0x30FF) || (u >= 0x3400 && u <= 0x4DBF) || (u >= 0x4E00 && u <= 0x9FFF)
            || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFF00 && u <= 0xFFEF);
    });
}

// A control's text as drawn: an ampersand marks a shortcut and is not shown.
QString shownText(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

// What is wrong with one window, a line per finding: where, the text, and why.
class Findings {
public:
    Findings(bool japaneseAllowed, QStringList holders)
        : japaneseAllowed_(japaneseAllowed)
        , holders_(std::move(holders))
    {
    }

    void text(const QString &where, const QString &text)
    {
        if (!japaneseAllowed_ && hasJapanese(text) && !holders_.contains(text))
            found << QStringLiteral("%1 \"%2\": Japanese").arg(where, text);
    }

    void fit(const QString &where, const QString &text, int needed, int room)
    {
        if (needed > room)
            found << QStringLiteral("%1 \"%2\": cut off, needs %3 px, has %4").arg(where, text).arg(needed).arg(room);
    }

    QStringList found;

private:
    bool japaneseAllowed_;
    QStringList holders_;
};

QString nameOf(const QObject *object)
{
    const QString name = object->objectName();
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(object->metaObject()->className()),
                                       name.isEmpty() ? QStringLiteral("(no name)") : name);
}

// The room a label leaves its text across: its contents, less its margin and its indent, which
// a framed label takes on its aligned side even when none is set.
int labelRoom(const QLabel *label)
{
    int indent = label->indent();
    if (indent < 0)
        indent = label->frameWidth() > 0 ? label->fontMetrics().horizontalAdvance(u'x') / 2 - label->margin() : 0;
    int room = label->contentsRect().width() - 2 * label->margin();
    if (indent > 0 && (label->alignment() & (Qt::AlignLeft | Qt::AlignRight)))
        room -= indent;
    return room;
}

// The words of a text, between spaces of any width.
QStringList wordsOf(const QString &text)
{
    QStringList words{QString()};
    for (const QChar c : text) {
        if (!c.isSpace())
            words.back() += c;
        else if (!words.back().isEmpty())
            words << QString();
    }
    if (words.back().isEmpty())
        words.removeLast();
    return words;
}

// How many lines a label lays its text out in at its width.
int linesOf(const QLabel *label, int room)
{
    QString text = label->text();
    text.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(text, label->font());
    QTextOption option(label->alignment());
    option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

void checkLabel(Findings &findings, const QLabel *label)
{
    const QString text = label->text();
    if (text.isEmpty())
        return;
    const QString where = nameOf(label);
    findings.text(where, text);
    const QFontMetrics metrics = label->fontMetrics();
    const int room = labelRoom(label);
    // Each word on a line of its own at most: a wrapped label breaks a longer one inside.
    const QStringList pieces = label->wordWrap() ? wordsOf(text) : text.split(u'\n');
    for (const QString &piece : pieces)
        findings.fit(where, piece, metrics.horizontalAdvance(piece), room);
    // As many lines as the label holds: a line spacing each, but the last line's descent, where
    // only the tails of a few small letters go, may reach over the edge. One line always has
    // its place.
    const int height = label->contentsRect().height() - 2 * label->margin();
    const int lines = linesOf(label, room);
    const int holds = std::max(1, (height + metrics.descent()) / metrics.lineSpacing());
    if (lines > holds)
        findings.found << QStringLiteral("%1 \"%2\": cut off, %3 lines, room for %4").arg(where, text).arg(lines).arg(holds);
}

void checkButton(Findings &findings, const QAbstractButton *button)
{
    const QString text = shownText(button->text());
    if (text.isEmpty())
        return;
    const QString where = nameOf(button);
    findings.text(where, text);
    int needed = button->fontMetrics().horizontalAdvance(text);
    if (!button->icon().isNull())
        needed += button->iconSize().width() + 4;
    if (auto *tool = qobject_cast<const QToolButton *>(button)) {
        findings.fit(where, text, tool->sizeHint().width(), tool->width());
        return;
    }
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (auto *push = qobject_cast<const QPushButton *>(button)) {
        if (push->autoDefault() || push->isDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
    } else if (qobject_cast<const QCheckBox *>(button)) {
        contents = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton *>(button)) {
        contents = QStyle::SE_RadioButtonContents;
    }
    findings.fit(where, text, needed, button->style()->subElementRect(contents, &option, button).width());
}

void checkGroupBox(Findings &findings, const QGroupBox *box)
{
    if (box->title().isEmpty())
        return;
    const QString where = nameOf(box);
    findings.text(where, box->title());
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    findings.fit(where, box->title(), label.right() + 1, box->width());
}

// Headers and cells, each within its column.
void checkTable(Findings &findings, const QTableView *table)
{
    const QAbstractItemModel *model = table->model();
    if (!model)
        return;
    const QString where = nameOf(table);
    const QHeaderView *header = table->horizontalHeader();
    const int headerMargin = table->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int cellMargin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    for (int column = 0; column < model->columnCount(); ++column) {
        if (table->isColumnHidden(column))
            continue;
        const int width = table->columnWidth(column);
        if (header->isVisible()) {
            const QString title = model->headerData(column, Qt::Horizontal).toString();
            findings.text(where + QStringLiteral(" header"), title);
            findings.fit(where + QStringLiteral(" header"), title, header->fontMetrics().horizontalAdvance(title),
                         width - 2 * headerMargin);
        }
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, column);
            const QString text = index.data().toString();
            const QString cell = QStringLiteral("%1 cell %2,%3").arg(where).arg(row).arg(column);
            findings.text(cell, text);
            findings.text(cell + QStringLiteral(" tooltip"), index.data(Qt::ToolTipRole).toString());
            findings.fit(cell, text, table->fontMetrics().horizontalAdvance(text), width - 2 * cellMargin);
        }
    }
}

// The menu bar's menus all on the bar, and every item's text and tooltip.
void checkMenus(Findings &findings, const QList<QAction *> &actions, const QString &path)
{
    for (const QAction *action : actions) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        const QString where = path + QStringLiteral(" > ") + shownText(action->text());
        findings.text(path + QStringLiteral(" item"), shownText(action->text()));
        if (action->toolTip() != action->text() && action->toolTip() != shownText(action->text()))
            findings.text(where + QStringLiteral(" tooltip"), action->toolTip());
        if (const QMenu *menu = action->menu())
            checkMenus(findings, menu->actions(), where);
    }
}

void checkMenuBar(Findings &findings, QMenuBar *bar)
{
    const QString where = nameOf(bar);
    checkMenus(findings, bar->actions(), where);
    // Menus that do not fit the bar go behind its extension button.
    for (QAction *action : bar->actions())
        if (action->isVisible())
            findings.fit(where, shownText(action->text()), bar->actionGeometry(action).right() + 1, bar->width());
    if (auto *more = bar->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button")); more && more->isVisible())
        findings.found << where + QStringLiteral(": some menus do not fit the bar");
}

QStringList findingsIn(QWidget *window, bool japaneseAllowed, const QStringList &holders)
{
    Findings findings(japaneseAllowed, holders);
    findings.text(nameOf(window) + QStringLiteral(" title"), window->windowTitle());
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *widget : std::as_const(widgets)) {
        // Another window (the menus' drop-downs are looked at through their actions), or hidden.
        if ((widget != window && widget->isWindow()) || !widget->isVisibleTo(window))
            continue;
        findings.text(nameOf(widget) + QStringLiteral(" tooltip"), widget->toolTip());
        if (auto *label = qobject_cast<QLabel *>(widget))
            checkLabel(findings, label);
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            checkButton(findings, button);
        else if (auto *box = qobject_cast<QGroupBox *>(widget))
            checkGroupBox(findings, box);
        else if (auto *table = qobject_cast<QTableView *>(widget))
            checkTable(findings, table);
        else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            findings.text(nameOf(edit), edit->text());
            findings.text(nameOf(edit) + QStringLiteral(" placeholder"), edit->placeholderText());
        }
    }
    if (auto *main = qobject_cast<QMainWindow *>(window); main && main->menuWidget())
        checkMenuBar(findings, main->menuBar());
    return findings.found;
}

class EnglishWindows : public WindowTour {
protected:
    void SetUp() override
    {
        WindowTour::SetUp();
        ASSERT_TRUE(zam::useLanguage(zam::Language::English)) << "the English catalogue did not load";
    }

    void look(const QString &name, QWidget *shown) override
    {
        ASSERT_NE(shown, nullptr) << name.toStdString();
        // To see the windows as an English player does: ZAM_ENGLISH_SHOTS=<folder>.
        if (const QString folder = qEnvironmentVariable("ZAM_ENGLISH_SHOTS"); !folder.isEmpty())
            shown->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
        const QStringList found = findingsIn(shown, false, holderNames());
        EXPECT_TRUE(found.isEmpty()) << name.toStdString() << ":\n  " << found.join(QStringLiteral("\n  ")).toStdString();
    }
};

// The windows as they were drawn for: in Japanese every text fits too.
class JapaneseWindowsFit : public WindowTour {
protected:
    void look(const QString &name, QWidget *shown) override
    {
        ASSERT_NE(shown, nullptr) << name.toStdString();
        const QStringList found = findingsIn(shown, true, holderNames());
        EXPECT_TRUE(found.isEmpty()) << name.toStdString() << ":\n  " << found.join(QStringLiteral("\n  ")).toStdString();
    }
};

// The measure itself: a text one letter too long for its control is found, one that fits is not.
TEST(FitMeasure, FindsTextsTooLongForTheirControls)
{
    QWidget window;
    window.resize(400, 300);
    const auto findings = [&window] { return findingsIn(&window, true, {}); };

    auto *label = new QLabel(&window);
    auto *button = new QPushButton(&window);
    auto *wrapped = new QLabel(&window);
    wrapped->setWordWrap(true);
    window.show();

    // Each control as wide as its text needs, then one pixel narrower.
    label->setText(QStringLiteral("Best lap"));
    label->setGeometry(0, 0, label->fontMetrics().horizontalAdvance(label->text()), 30);
    button->setText(QStringLiteral("Version"));
    wrapped->setText(QStringLiteral("Two words"));
    wrapped->setGeometry(0, 100, QFontMetrics(wrapped->font()).horizontalAdvance(QStringLiteral("words")), 200);
    const QStyleOptionButton plain = [button] {
        QStyleOptionButton option;
        option.initFrom(button);
        return option;
    }();
    const int padding = button->width()
        - button->style()->subElementRect(QStyle::SE_PushButtonContents, &plain, button).width();
    button->setGeometry(0, 50, button->fontMetrics().horizontalAdvance(button->text()) + padding, 30);
    EXPECT_EQ(findings(), QStringList());

    label->resize(label->width() - 1, label->height());
    button->resize(button->width() - 1, button->height());
    wrapped->resize(wrapped->width() - 1, wrapped->height());
    const QStringList found = findings();
    ASSERT_EQ(found.size(), 3) << found.join(u'\n').toStdString();
    EXPECT_TRUE(found[0].contains(QStringLiteral("Best lap"))) << found[0].toStdString();
    EXPECT_TRUE(found[1].contains(QStringLiteral("Version"))) << found[1].toStdString();
    EXPECT_TRUE(found[2].contains(QStringLiteral("words"))) << found[2].toStdString();

    // Lines beyond the label's height: two lines where one goes.
    wrapped->setGeometry(0, 100, 400, 200);
    wrapped->setText(QStringLiteral("Line one\nLine two"));
    wrapped->resize(400, QFontMetrics(wrapped->font()).lineSpacing());
    label->resize(label->sizeHint());
    button->resize(button->width() + 1, button->height());
    EXPECT_EQ(findings().size(), 1) << findings().join(u'\n').toStdString();
}

#define ZAM_TOUR_TESTS(Fixture)                                                                                   \
    TEST_F(Fixture, TheMainWindowAtTheTitle) { tourTitle(); }                                                    \
    TEST_F(Fixture, ARunOnTheRestAndTheGameOverWindow) { tourRunAndGameOver(); }                                 \
    TEST_F(Fixture, TheStageClearWindowAndTheNameEntry) { tourBestLap(); }                                       \
    TEST_F(Fixture, TheRankingHelpVersionAndQuitWindows) { tourInfoWindows(); }                                  \
    TEST_F(Fixture, TheStatsWindowWithoutItsChart) { tourStats(); }                                              \
    TEST_F(Fixture, TheStageLists) { tourStageList(); }                                                          \
    TEST_F(Fixture, TheCourseEditorItsTrialAndItsPackDialog) { tourCourseEditor(); }

ZAM_TOUR_TESTS(EnglishWindows)
ZAM_TOUR_TESTS(JapaneseWindowsFit)

} // namespace
