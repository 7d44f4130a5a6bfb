// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/formkit.h"

#include "assets/gameassets.h"
#include "widgets/framedlabel.h"
#include "widgets/gamebutton.h"
#include "widgets/numberlabel.h"

#include <QApplication>
#include <QFileDialog>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QThread>
#include <QToolTip>
#include <QTranslator>

#include <cmath>

namespace zam {
namespace {
// The layout was drawn in "ＭＳ Ｐゴシック"; the free proportional Gothic stands in for it.
// Asked for by its own name: a face known only through a substitution sends the font database
// through fontconfig's fallback sort first, a good part of the start.
const QString gameFace = QStringLiteral("IPAPGothic");
} // namespace

void installGameFonts()
{
    QToolTip::setFont(inGameFace(QToolTip::font()));
}

QFont gameFont(double points)
{
    QFont font(gameFace);
    font.setBold(true);
    font.setPixelSize(static_cast<int>(std::lround(points * 4.0 / 3.0)));
    return font;
}

QFont inGameFace(QFont font)
{
    font.setFamilies({gameFace});
    return font;
}

void setForeground(QWidget *widget, Colour colour)
{
    QPalette palette = widget->palette();
    const QColor c = QColor::fromRgb(toQtRgb(colour));
    palette.setColor(QPalette::WindowText, c);
    palette.setColor(QPalette::ButtonText, c);
    palette.setColor(QPalette::Text, c);
    widget->setPalette(palette);
}

void setBackground(QWidget *widget, Colour colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(toQtRgb(colour)));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QLabel *addLabel(QWidget *parent, const QString &name, const QRect &place, const LabelLook &look)
{
    QLabel *label = look.tickingNumber ? new NumberLabel(parent)
                    : look.border      ? new FramedLabel(look.text, parent)
                                       : new QLabel(look.text, parent);
    label->setText(look.text);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setFont(gameFont(look.points));
    label->setAlignment(look.alignment);
    label->setToolTip(look.toolTip);
    if (look.foreground)
        setForeground(label, *look.foreground);
    if (look.background && !look.transparent)
        setBackground(label, *look.background);
    else if (!look.transparent)
        label->setAutoFillBackground(true);
    return label;
}

QPushButton *addButton(QWidget *parent, const QString &name, const QRect &place,
                       const QString &text, double points, const QString &toolTip)
{
    auto *button = new GameButton(text, parent);
    button->setObjectName(name);
    button->setCursor(assets::buttonPointer());
    button->setGeometry(place);
    button->setFont(gameFont(points));
    button->setToolTip(toolTip);
    button->setAutoDefault(false);
    return button;
}

QString gameCaption()
{
    //: The game's name, in the title bar of every message and dialog.
    return QCoreApplication::translate("zam::FormKit", "ザムロク");
}

namespace {

// Qt names the message box's details button in its own words, and not every language's
// translation of Qt is installed with the game: these are the only words of Qt's own a game
// message shows, said in the game's language.
class MessageBoxWords : public QTranslator {
public:
    using QTranslator::QTranslator;

    // Read again before every message that unfolds: the game's language may have changed.
    void refresh()
    {
        //: The button that unfolds a message's details (where and why).
        show_ = QCoreApplication::translate("zam::FormKit", "詳細を表示");
        //: The button that folds a message's details away again.
        hide_ = QCoreApplication::translate("zam::FormKit", "詳細を隠す");
    }

    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "QMessageBox") != 0)
            return {};
        if (qstrcmp(sourceText, "Show Details...") == 0)
            return show_;
        if (qstrcmp(sourceText, "Hide Details...") == 0)
            return hide_;
        return {};
    }

private:
    QString show_;
    QString hide_;
};

// Before every message with details; the application owns the words from the first on.
void installMessageBoxWords()
{
    const QString name = QStringLiteral("gameMessageWords");
    auto *words = qApp->findChild<MessageBoxWords *>(name, Qt::FindDirectChildrenOnly);
    if (!words) {
        words = new MessageBoxWords(qApp);
        words->setObjectName(name);
        QCoreApplication::installTranslator(words);
    }
    words->refresh();
}

// Caption "ザムロク", no icon in the box, no buttons yet. A box of its own, shown before the
// main window, carries the game's icon in its title bar as the others do through their parent.
std::unique_ptr<QMessageBox> makeGameBox(QWidget *parent, const QString &text, const QString &name)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, gameCaption(), text, QMessageBox::NoButton, parent);
    box->setObjectName(name);
    if (!parent)
        box->setWindowIcon(assets::gameIcon());
    return box;
}

// The game's Yes/No box has no Cancel: Escape answers nothing and the question stays.
class EscapeIgnored : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Cancel)) {
            event->accept();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

std::unique_ptr<QMessageBox> makeGameMessage(QWidget *parent, const QString &text, const QString &details)
{
    auto box = makeGameBox(parent, text, QStringLiteral("gameMessage"));
    if (!details.isEmpty()) {
        installMessageBoxWords();
        box->setDetailedText(details);
    }
    //: The one button of a message.
    QPushButton *ok = box->addButton(QCoreApplication::translate("zam::FormKit", "OK"), QMessageBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OK"));
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    return box;
}

std::unique_ptr<QMessageBox> makeYesNoQuestion(QWidget *parent, const QString &question)
{
    auto box = makeGameBox(parent, question, QStringLiteral("gameQuestion"));
    //: The answer to a question that goes ahead.
    QPushButton *yes = box->addButton(QCoreApplication::translate("zam::FormKit", "はい"), QMessageBox::YesRole);
    yes->setObjectName(QStringLiteral("はい"));
    //: The answer to a question that keeps things as they are.
    QPushButton *no = box->addButton(QCoreApplication::translate("zam::FormKit", "いいえ"), QMessageBox::NoRole);
    no->setObjectName(QStringLiteral("いいえ"));
    box->setDefaultButton(yes);
    box->installEventFilter(new EscapeIgnored(box.get()));
    return box;
}

bool answeredYes(const QMessageBox &question)
{
    const QAbstractButton *clicked = question.clickedButton();
    return clicked && clicked->objectName() == QStringLiteral("はい");
}

void openModal(QDialog &window)
{
    // As exec() would, but without waiting: every other window of the game waits instead.
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
}

void openFileDialog(QWidget *parent, const FileDialogRequest &request, PathChosen chosen)
{
    auto *dialog = new QFileDialog(parent, request.caption, request.suggested, request.filter);
    dialog->setObjectName(request.objectName);
    dialog->setFileMode(request.mode);
    dialog->setAcceptMode(request.accept);
    if (request.mode == QFileDialog::Directory)
        dialog->setOption(QFileDialog::ShowDirsOnly);
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, chosen = std::move(chosen)](int result) {
        dialog->deleteLater();
        const QStringList picked = dialog->selectedFiles();
        if (result == QDialog::Accepted && !picked.isEmpty() && !picked.front().isEmpty())
            chosen(picked.front());
    }, Qt::SingleShotConnection);
    openModal(*dialog);
}

void showGameMessage(QWidget *parent, const QString &text, const QString &details, std::function<void()> closed)
{
    // Owned by its parent, or by no one until it goes: either way it goes once closed.
    QMessageBox *box = makeGameMessage(parent, text, details).release();
    QObject::connect(box, &QDialog::finished, box, [box, closed = std::move(closed)] {
        box->deleteLater();
        if (closed)
            closed();
    }, Qt::SingleShotConnection);
    openModal(*box);
}

void showGameMessageBeforeEventLoop(QWidget *parent, const QString &text)
{
    // Waiting in a loop of its own inside the running one would let the game go on under the
    // message, in an order nothing was written for.
    if (QThread::currentThread()->loopLevel() > 0) {
        showGameMessage(parent, text);
        return;
    }
    makeGameMessage(parent, text)->exec();
}

namespace {

// The sizes of the game's icon a title bar shows. The big ones are for task switchers, which
// take them from the main window; each size goes to the display every time a window opens.
QIcon titleBarIcon(const QIcon &full)
{
    constexpr int largest = 48;
    QIcon small;
    for (const QSize &size : full.availableSizes())
        if (size.width() <= largest && size.height() <= largest)
            small.addPixmap(full.pixmap(size, 1.0));
    return small.isNull() ? full : small;
}

} // namespace

GameDialog::GameDialog(QWidget *parent, const QString &name, QSize clientSize, Colour background)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(name);
    setWindowTitle(gameCaption());
    if (parent)
        setWindowIcon(titleBarIcon(parent->window()->windowIcon()));
    setCursor(assets::surfacePointer());
    setFixedSize(clientSize);
    setBackground(this, background);
    setModal(true);
    // Not at once: the close comes inside an event of the very surface that goes.
    connect(this, &QDialog::finished, this, &GameDialog::releaseSurface, Qt::QueuedConnection);
}

void GameDialog::showModal()
{
    // Shown again, the window starts where a new one would: focus on the first control.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    show();
}

void GameDialog::releaseSurface()
{
    // Shown again in the meantime, it keeps it.
    if (!isVisible())
        destroy();
}

} // namespace zam
