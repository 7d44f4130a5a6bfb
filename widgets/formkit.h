// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The small kit every window of the game is built from: bold Japanese Gothic fonts sized in
// points as the layout was drawn, bordered colour labels, buttons, and message boxes in the
// game's own style. Places and sizes are pixels of the window's client area.

#include "logic/colour.h"

#include <QDialog>
#include <QFileDialog>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QLabel;
class QMessageBox;
class QPushButton;
class QRect;
class QWidget;

namespace zam {

inline const QString gameTitle = QStringLiteral("ザムロク");
// The game's name as the title bars of its messages and dialogs show it, in the game's language.
QString gameCaption();

// Shows tooltips in the game's face; call once at start-up, after the QApplication is made.
void installGameFonts();

// Bold, and sized in pixels (points at 96 dpi) so the layout does not move with the screen's dpi.
QFont gameFont(double points);

// `font` in the game's face, its size and weight kept: for menus and tooltips, whose Japanese in
// the system face falls back on a second font file (IPAGothic, 2.2 MB more memory for a few words).
QFont inGameFace(QFont font);

void setForeground(QWidget *widget, Colour colour);
void setBackground(QWidget *widget, Colour colour);

struct LabelLook {
    QString text{};
    double points = 9;
    std::optional<Colour> foreground{}; // unset: the system's control colours
    std::optional<Colour> background{}; // unset and not transparent: the system's colours
    bool transparent = false;           // lets the labels underneath show through
    bool border = true;
    bool tickingNumber = false;         // a number redrawn many times a second (framed)
    Qt::Alignment alignment = Qt::AlignCenter;
    QString toolTip{};
};

QLabel *addLabel(QWidget *parent, const QString &name, const QRect &place, const LabelLook &look);
QPushButton *addButton(QWidget *parent, const QString &name, const QRect &place,
                       const QString &text, double points, const QString &toolTip);

// Message boxes: caption "ザムロク", no icon. A message has one button, "OK"; a question two,
// "はい" (the default) and "いいえ". Built here and shown by the caller. A message's details, when
// given, wait under a button that unfolds them. The buttons' object names stay the Japanese
// words whatever language they show.
std::unique_ptr<QMessageBox> makeGameMessage(QWidget *parent, const QString &text, const QString &details = {});
std::unique_ptr<QMessageBox> makeYesNoQuestion(QWidget *parent, const QString &question);
// Whether the player answered "はい" to a question that has been closed.
bool answeredYes(const QMessageBox &question);
// Shows a message box or dialog modal and returns at once; the caller hears of its close from
// finished().
void openModal(QDialog &window);
// Shows a message modal and returns at once; the message goes once the player closes it.
// `closed`, when given, runs then.
void showGameMessage(QWidget *parent, const QString &text, const QString &details = {},
                     std::function<void()> closed = {});
// A file dialog over `parent`, opened without waiting; `chosen` hears the path once the player
// picks one, nothing when they cancel. Gone once closed. `suggested`, when given, is offered
// first; a save dialog asks for a file that need not exist yet.
struct FileDialogRequest {
    QString objectName;
    QString caption;
    QFileDialog::FileMode mode = QFileDialog::ExistingFile;
    QString filter;
    QString suggested;
    QFileDialog::AcceptMode accept = QFileDialog::AcceptOpen;
};
using PathChosen = std::function<void(const QString &path)>;
void openFileDialog(QWidget *parent, const FileDialogRequest &request, PathChosen chosen);
// A message that waits for its OK before the call returns: only for before the application's
// event loop runs, when nothing else could answer the player. Called once the loop runs, it
// shows the message as showGameMessage does and returns at once.
void showGameMessageBeforeEventLoop(QWidget *parent, const QString &text);

// A fixed-size modal window of the game: caption "ザムロク", no minimise or maximise button.
// Closing it through its title bar does what its OK button does. Once closed it gives back its
// surface on the screen (a picture of the whole window, about half a megabyte) and keeps its
// widgets, so it can be shown again.
class GameDialog : public QDialog {
public:
    GameDialog(QWidget *parent, const QString &name, QSize clientSize, Colour background);

    // Shows the window modal and returns at once; finished() tells when the player closed it.
    void showModal();

private:
    void releaseSurface();
};

} // namespace zam
