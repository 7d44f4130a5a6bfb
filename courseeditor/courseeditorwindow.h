// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "courseeditor/coursedocument.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <optional>
#include <utility>

class QAction;
class QDialog;
class QLabel;
class QSpinBox;

namespace zam {

class CoursePictureView;
class StagePicture;

// The course editor: the player draws a stage as a course of points and pieces, sees the picture
// the renderer makes of it after every edit and what keeps it from being a stage, runs it on
// trial under the game's rules and, once finished, saves it into a stage pack.
class CourseEditorWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit CourseEditorWindow(QWidget *parent = nullptr);
    ~CourseEditorWindow() override;

    // Asks for a path and hands it to `chosen`, never when the player changed their mind; it
    // returns at once and may hand the path over later. The file dialogs by default, opened
    // without waiting; a test puts its own here.
    using PathChosen = std::function<void(const QString &path)>;
    using PathChooser = std::function<void(QWidget *parent, PathChosen chosen)>;
    void setPackFolderChooser(PathChooser chooser) { choosePackFolder_ = std::move(chooser); }
    void setCourseFileChooser(PathChooser chooser) { chooseCourseFile_ = std::move(chooser); }

    const CourseDocument &document() const { return document_; }

Q_SIGNALS:
    // A stage went into the pack in this folder: a game playing that pack plays it from now on.
    void stageSavedToPack(const QString &packFolder);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenu();
    void buildControls();

    // What the window shows, brought in line with the document after every change.
    void courseChanged();
    void authorTimesChanged();
    void showSelection();
    void showStatus();
    void showPanel();
    // The place for what a check of the picture itself finds: marked over the picture, beside
    // the course's own problem.
    void showPictureFindings(const StagePicture &picture);

    // The line a click adds a point to: the selection's, else the road.
    LineRef activeLine() const;
    // The piece the width and rest boxes set: the selected one, or the selected point's.
    std::optional<PieceRef> editedPiece() const;
    void select(std::optional<PointRef> point, std::optional<PieceRef> piece);
    // Runs `then` at once when there are no edits to lose, else once the player agrees to lose
    // them; never while another question of the editor is open.
    void whenEditsMayGo(std::function<void()> then);
    void startAfresh(const CourseDraft &draft);
    // Every question, dialog and message of the editor opens modal and returns at once: what
    // follows the player's answer runs once it is given.
    void openModalThen(QDialog *window, std::function<void()> closed);
    void ask(const QString &question, std::function<void()> yes);
    // One line, and what a file message unfolds under it when there is more to say.
    void tell(const QString &message, const QString &details = {}, std::function<void()> closed = {});
    // Whether the course can take `points` more points; the player is told when it cannot.
    bool hasRoomFor(int points);

    // One handler per event.
    void picturePressed(CoursePoint at);
    void pictureDragged(CoursePoint to);
    void pictureReleased();
    void pieceWidthChanged(int width);
    void restLengthChanged(int length);
    void startLengthChanged(int length);
    void goalLengthChanged(int length);
    void addBranchClick();
    void removePointClick();
    void deselectClick();
    void newCourseClick();
    void builtInCourseClick(int stage);
    void openCourseFileClick();
    void openCourseFile(const QString &path);
    void trialRunClick();
    void trialClosed();
    // Saving into a pack, one step per answer: the folder, the stage, a question when the stage
    // is taken or beyond a gap, then the files.
    struct StageToSave {
        QString folder;
        int stage = 0;
        QString title;
        QString author;
    };
    void saveToPackClick();
    void askStageNumber(const QString &folder);
    void confirmStage(const StageToSave &save);
    void saveStage(const StageToSave &save);

    CourseDocument document_;
    PathChooser choosePackFolder_;
    PathChooser chooseCourseFile_;

    std::optional<PointRef> selectedPoint_;
    std::optional<PieceRef> selectedPiece_;
    std::optional<PointRef> dragged_; // the point under the pressed button
    int dragCount_ = 0;               // tells one drag's moves from the next one's
    bool branchPending_ = false;      // the next click ends a new dead end
    bool trialOpen_ = false;          // saving and another trial wait until it closes

    CoursePictureView *picture_ = nullptr;
    QSpinBox *pieceWidth_ = nullptr;
    QSpinBox *restLength_ = nullptr;
    QSpinBox *startLength_ = nullptr;
    QSpinBox *goalLength_ = nullptr;
    QLabel *authorTimes_ = nullptr;
    QLabel *status_ = nullptr;
    QPointer<QDialog> waiting_;    // the question or dialog the player has yet to answer
    QPointer<QWidget> closingWith_; // the window whose close is closing the editor now
    bool closeAgreed_ = false;      // the next close loses the edits unasked: the player agreed
    QString pictureFinding_; // the picture check's first finding; empty when it has none
    static constexpr int markedFindingsMost = 2000;

    QAction *undo_ = nullptr;
    QAction *redo_ = nullptr;
    QAction *addBranch_ = nullptr;
    QAction *removePoint_ = nullptr;
    QAction *trialRun_ = nullptr;
    QAction *saveToPack_ = nullptr;
};

} // namespace zam
