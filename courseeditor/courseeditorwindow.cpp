// SPDX-License-Identifier: GPL-3.0-or-later
#include "courseeditor/courseeditorwindow.h"

#include "assets/gameassets.h"
#include "logic/laptext.h"
#include "logic/messagedetails.h"
#include "logic/stagecheck.h"
#include "stages/course/bmpfile.h"
#include "stages/course/courserender.h"
#include "stages/course/coursewriter.h"
#include "courseeditor/builtincourses.h"
#include "courseeditor/coursecommands.h"
#include "courseeditor/coursefile.h"
#include "courseeditor/coursepictureview.h"
#include "courseeditor/packstagedialog.h"
#include "courseeditor/stagetopack.h"
#include "courseeditor/trialwindow.h"
#include "widgets/formkit.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zam {
namespace {

// How near a press must come to a point to take it, and to a piece's centre line to select it.
constexpr double pointReach = 6;
// This is smaller than pointReach, and picturePressed tries points before pieces, so a press near
// a piece's end takes the point.
constexpr double pieceReach = 4;

//: No author time set yet.
QString noLapText()
{
    // The same mark stands in for a missing time in both the label and its tooltip.
    return QCoreApplication::translate("zam::CourseEditorWindow", "－");
}

// An author's time in seconds, as every new window shows a lap; its ticks for the tooltip.
QString lapText(std::optional<LapTime> lap)
{
    // A mode with no recorded lap reads as the placeholder instead of a number.
    return lap ? secondsText(*lap) : noLapText();
}

QString ticksText(std::optional<LapTime> lap)
{
    //: A lap in the clock's ticks (1 tick = 0.01 s), in a tooltip.
    return lap ? QCoreApplication::translate("zam::CourseEditorWindow", "%1ティック").arg(*lap) : noLapText();
}

// The label's text and its tooltip are both built here, once with seconds and once with ticks, so
// both keep the same layout.
QString authorTimesText(const QString &normal, const QString &reverse)
{
    //: The author's lap in each mode, normal and reverse, beside the picture.
    return QCoreApplication::translate("zam::CourseEditorWindow", "作者タイム\nﾉｰﾏﾙ：%1　ﾘﾊﾞｰｽ：%2").arg(normal, reverse);
}

QSpinBox *addSpinBox(QWidget *parent, const QString &name, int lowest, int highest, const QString &suffix)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(lowest, highest);
    box->setSuffix(suffix);
    // A value typed in counts once it is done, not at every digit.
    box->setKeyboardTracking(false);
    return box;
}

QToolButton *addActionButton(QWidget *parent, QAction *action)
{
    auto *button = new QToolButton(parent);
    // The button is named after its action, so an action named undo gives undoButton, and the
    // button can be found by that name.
    button->setObjectName(action->objectName() + QStringLiteral("Button"));
    // With the action as its default, the button takes the action's text and enabled state, and
    // pressing it triggers the action. Disabling the action disables the button too.
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

void chooseFolderByDialog(QWidget *parent, const CourseEditorWindow::PathChosen &chosen)
{
    // This is the window's default way to pick a pack folder; the chosen path goes to `chosen`.
    openFileDialog(parent,
                   {.objectName = QStringLiteral("packFolderDialog"),
                    .caption = QCoreApplication::translate("zam::CourseEditorWindow", "ステージを保存するパックのフォルダー"),
                    .mode = QFileDialog::Directory},
                   chosen);
}

void chooseCourseByDialog(QWidget *parent, const CourseEditorWindow::PathChosen &chosen)
{
    // This is the default way to pick a course file, and only existing files can be chosen.
    openFileDialog(parent,
                   {.objectName = QStringLiteral("courseFileDialog"),
                    .caption = QCoreApplication::translate("zam::CourseEditorWindow", "コースのファイルを開く"),
                    .mode = QFileDialog::ExistingFile,
                    //: The file dialog's filters: the editor's course files, then every file.
                    .filter = QCoreApplication::translate("zam::CourseEditorWindow", "コース (*.course);;すべてのファイル (*)")},
                   chosen);
}

} // namespace

CourseEditorWindow::CourseEditorWindow(QWidget *parent)
    : QMainWindow(parent, Qt::Window)
    , choosePackFolder_(chooseFolderByDialog)
    , chooseCourseFile_(chooseCourseByDialog)
{
    setObjectName(QStringLiteral("courseeditor"));
    setWindowTitle(tr("ステージを作る"));
    setWindowIcon(assets::gameIcon());
    setFont(inGameFace(font()));
    // The menu must be built first, because buildControls makes buttons from the undo, redo,
    // branch, remove, trial and save actions it creates.
    buildMenu();
    buildControls();
    connect(&document_, &CourseDocument::changed, this, &CourseEditorWindow::courseChanged);
    connect(&document_, &CourseDocument::authorTimesChanged, this, &CourseEditorWindow::authorTimesChanged);
    // This is called once by hand so the picture, panel, status and enabled states match the empty
    // starting draft before any change signal arrives.
    courseChanged();
    picture_->setFocus();
    // The window the editor was opened from closes it inside its own close: the editor hears
    // of that close first, to do it again once the player has agreed to lose the edits.
    if (parent)
        parent->window()->installEventFilter(this);
}

CourseEditorWindow::~CourseEditorWindow() = default;

void CourseEditorWindow::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setFont(inGameFace(bar->font()));
    // This sets an action's object name and hands the action back, so one expression can make,
    // name and keep it.
    const auto named = [](QAction *action, const char *name) {
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };

    //: The editor's File menu.
    QMenu *file = bar->addMenu(tr("ファイル"));
    file->setFont(bar->font());
    named(file->addAction(tr("新しいコース"), QKeySequence::New, this, &CourseEditorWindow::newCourseClick),
          "newCourse");
    QMenu *builtIn = file->addMenu(tr("ゲームのステージから始める"));
    builtIn->setObjectName(QStringLiteral("builtInCourses"));
    builtIn->setFont(bar->font());
    // There is one entry per built-in stage, numbered 1 to builtInCourseCount(), and each opens
    // its stage through builtInCourseClick.
    for (int stage = 1; stage <= builtInCourseCount(); ++stage) {
        QAction *open = builtIn->addAction(tr("ステージ%1").arg(stage), this,
                                           [this, stage] { builtInCourseClick(stage); });
        open->setObjectName(QStringLiteral("builtInCourse%1").arg(stage));
    }
    named(file->addAction(tr("ファイルを開く…"), QKeySequence::Open, this,
                          &CourseEditorWindow::openCourseFileClick),
          "openCourseFile");
    file->addSeparator();
    saveToPack_ = named(file->addAction(tr("パックに保存…"), QKeySequence::Save, this,
                                        &CourseEditorWindow::saveToPackClick),
                        "saveToPack");
    file->addSeparator();
    //: Closes the editor's window.
    named(file->addAction(tr("閉じる"), QKeySequence::Close, this, &QWidget::close), "closeEditor");

    //: The editor's Edit menu.
    QMenu *edit = bar->addMenu(tr("編集"));
    edit->setFont(bar->font());
    QUndoStack &history = document_.undoStack();
    // Undo and redo act on the document's stack directly, not through the window.
    undo_ = named(edit->addAction(tr("元に戻す"), QKeySequence(QStringLiteral("Ctrl+Z")), &history,
                                  &QUndoStack::undo),
                  "undo");
    redo_ = named(edit->addAction(tr("やり直す"), QKeySequence(QStringLiteral("Ctrl+Shift+Z")), &history,
                                  &QUndoStack::redo),
                  "redo");
    // The enabled states are set once by hand, since canUndoChanged and canRedoChanged only report
    // later changes.
    undo_->setEnabled(history.canUndo());
    redo_->setEnabled(history.canRedo());
    connect(&history, &QUndoStack::canUndoChanged, undo_, &QAction::setEnabled);
    connect(&history, &QUndoStack::canRedoChanged, redo_, &QAction::setEnabled);
    edit->addSeparator();
    addBranch_ = named(edit->addAction(tr("枝道を足す"), this, &CourseEditorWindow::addBranchClick),
                       "addBranch");
    // The Delete key removes the selected point, through removePointClick.
    removePoint_ = named(edit->addAction(tr("点を消す"), QKeySequence::Delete, this,
                                         &CourseEditorWindow::removePointClick),
                         "removePoint");
    named(edit->addAction(tr("選ぶのをやめる"), QKeySequence(Qt::Key_Escape), this,
                          &CourseEditorWindow::deselectClick),
          "deselect");

    //: Runs the drawn course under the game's rules, as a menu of its own and a button.
    trialRun_ = named(bar->addAction(tr("試走"), this, &CourseEditorWindow::trialRunClick), "trialRun");
    trialRun_->setShortcut(QKeySequence(QStringLiteral("F5")));
}

void CourseEditorWindow::buildControls()
{
    auto *central = new QWidget(this);
    setCentralWidget(central);
    auto *whole = new QVBoxLayout(central);
    auto *row = new QHBoxLayout;
    whole->addLayout(row);

    picture_ = new CoursePictureView(central);
    picture_->setObjectName(QStringLiteral("coursepicture"));
    connect(picture_, &CoursePictureView::pressed, this, &CourseEditorWindow::picturePressed);
    connect(picture_, &CoursePictureView::dragged, this, &CourseEditorWindow::pictureDragged);
    connect(picture_, &CoursePictureView::released, this, &CourseEditorWindow::pictureReleased);
    // The picture is aligned to the top, so a taller panel beside it does not move it.
    row->addWidget(picture_, 0, Qt::AlignTop);

    auto *panel = new QVBoxLayout;
    row->addLayout(panel);
    auto *history = new QHBoxLayout;
    history->addWidget(addActionButton(central, undo_));
    history->addWidget(addActionButton(central, redo_));
    panel->addLayout(history);

    auto *pieceBox = new QGroupBox(tr("選んだ区間"), central);
    auto *pieceForm = new QFormLayout(pieceBox);
    // Widths run from 2 to 300 px and rest lengths from 0 to 600. A rest length of 0 shows the
    // special text instead of a number.
    pieceWidth_ = addSpinBox(pieceBox, QStringLiteral("pieceWidth"), 2, 300, tr(" px"));
    restLength_ = addSpinBox(pieceBox, QStringLiteral("restLength"), 0, 600, tr(" px"));
    //: A rest area of length 0: the piece has none.
    restLength_->setSpecialValueText(tr("なし"));
    pieceForm->addRow(tr("道幅"), pieceWidth_);
    pieceForm->addRow(tr("休憩所（緑）"), restLength_);
    panel->addWidget(pieceBox);
    auto *pointButtons = new QHBoxLayout;
    pointButtons->addWidget(addActionButton(central, addBranch_));
    pointButtons->addWidget(addActionButton(central, removePoint_));
    panel->addLayout(pointButtons);

    auto *endsBox = new QGroupBox(tr("道の両端"), central);
    auto *endsForm = new QFormLayout(endsBox);
    // Start and goal areas take 1 to 600 px; neither can be 0.
    startLength_ = addSpinBox(endsBox, QStringLiteral("startLength"), 1, 600, tr(" px"));
    goalLength_ = addSpinBox(endsBox, QStringLiteral("goalLength"), 1, 600, tr(" px"));
    endsForm->addRow(tr("スタート（青）"), startLength_);
    endsForm->addRow(tr("ゴール（赤）"), goalLength_);
    panel->addWidget(endsBox);

    authorTimes_ = new QLabel(central);
    authorTimes_->setObjectName(QStringLiteral("authorTimes"));
    // As wide as the longest times it can show, whatever it shows now: the window keeps its size.
    const QString longest = secondsText(noRecord - 1);
    authorTimes_->setMinimumWidth(authorTimes_->fontMetrics().size(0, authorTimesText(longest, longest)).width());
    // The label ignores its text for width and uses the minimum set above, so a change of time
    // does not resize the panel.
    authorTimes_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    panel->addWidget(authorTimes_);
    panel->addWidget(addActionButton(central, trialRun_));
    panel->addWidget(addActionButton(central, saveToPack_));
    panel->addStretch();
    // A wider window widens nothing: the picture is drawn pixel for pixel, the controls keep
    // their own width beside it.
    row->addStretch(1);

    status_ = new QLabel(central);
    status_->setObjectName(QStringLiteral("courseStatus"));
    status_->setWordWrap(true);
    status_->setFrameShape(QFrame::StyledPanel);
    // The status line has room for two lines of text plus 8 px, so a message that wraps onto a
    // second line fits.
    status_->setMinimumHeight(2 * status_->fontMetrics().height() + 8);
    whole->addWidget(status_);

    // These are connected only after every box has its range. showPanel blocks them while it fills
    // the boxes, so only the author's own changes reach these handlers.
    connect(pieceWidth_, &QSpinBox::valueChanged, this, &CourseEditorWindow::pieceWidthChanged);
    connect(restLength_, &QSpinBox::valueChanged, this, &CourseEditorWindow::restLengthChanged);
    connect(startLength_, &QSpinBox::valueChanged, this, &CourseEditorWindow::startLengthChanged);
    connect(goalLength_, &QSpinBox::valueChanged, this, &CourseEditorWindow::goalLengthChanged);
}

// ---- what the window shows ----

void CourseEditorWindow::courseChanged()
{
    const CourseDraft &draft = document_.draft();
    // A selection the edit took away goes with it.
    if (selectedPoint_ && !draft.holds(*selectedPoint_))
        selectedPoint_.reset();
    if (selectedPiece_ && !draft.holds(*selectedPiece_))
        selectedPiece_.reset();
    if (dragged_ && !draft.holds(*dragged_))
        dragged_.reset();
    // A pending branch starts from the selected point, so with that point gone the branch is
    // called off.
    if (!selectedPoint_)
        branchPending_ = false;

    // The course is rebuilt on every change, so the picture always matches the draft as it stands
    // after the edit.
    const auto course = draft.course();
    // Until the road has a piece there is nothing to draw but walls.
    const StagePicture picture = course ? renderCourse(*course) : StagePicture(stageWidth, stageHeight, colours::black);
    picture_->showPicture(picture);
    picture_->showDraft(draft);
    picture_->showProblem(document_.problem());
    // This must run before showSelection, because showStatus, called from there, reads the
    // pictureFinding_ set here.
    showPictureFindings(picture);
    showSelection();
    // This refreshes the trial and save buttons, which depend on problem(). settle only emits
    // authorTimesChanged when it cleared some time.
    authorTimesChanged();
}

// What the game itself will say of the drawn picture, checked by the same code: its places are
// marked over the picture and its first line leads the status line.
void CourseEditorWindow::showPictureFindings(const StagePicture &picture)
{
    pictureFinding_.clear();
    QList<QPoint> where;
    // Only a drawable course with no draft problem is checked. Otherwise the problem shows instead
    // and no places are marked.
    if (document_.draft().course() && !document_.problem()) {
        const StageCheck check = checkStage(picture);
        // Only the first finding's summary can reach the status line, and showStatus ranks a
        // pending branch and a draft problem above it.
        if (!check.findings.empty())
            pictureFinding_ = check.findings.front().summary;
        for (const StageFinding &finding : check.findings)
            for (const QPoint p : finding.where)
                if (where.size() < markedFindingsMost)
                    where << p;
    }
    picture_->showFindings(where);
}

void CourseEditorWindow::authorTimesChanged()
{
    const AuthorTimes &times = document_.authorTimes();
    authorTimes_->setText(authorTimesText(lapText(times.normal), lapText(times.reverse)));
    authorTimes_->setToolTip(authorTimesText(ticksText(times.normal), ticksText(times.reverse)));
    // A trial cannot start while one is open, nor while the draft has a problem.
    trialRun_->setEnabled(document_.canTry() && !trialOpen_);
    // Saving waits for the trial to close; the status line says so.
    saveToPack_->setEnabled(document_.canSaveToPack() && !trialOpen_);
    // The status line depends on trialOpen_ and on whether saving is possible, so it is refreshed
    // here too.
    showStatus();
}

void CourseEditorWindow::showSelection()
{
    picture_->showSelection(selectedPoint_, selectedPiece_);
    // Adding a branch and removing a point both need a selected point; a selected piece alone
    // enables neither.
    addBranch_->setEnabled(selectedPoint_.has_value());
    removePoint_->setEnabled(selectedPoint_.has_value());
    showPanel();
    showStatus();
}

void CourseEditorWindow::showPanel()
{
    const CourseDraft &draft = document_.draft();
    const auto piece = editedPiece();
    // The boxes are blocked while they are set from the draft, so filling them is not taken as an
    // edit and reaches none of the value handlers.
    const QSignalBlocker widthBlocker(pieceWidth_);
    const QSignalBlocker restBlocker(restLength_);
    const QSignalBlocker startBlocker(startLength_);
    const QSignalBlocker goalBlocker(goalLength_);
    // With no piece to edit, the width box is disabled but shows the width the active line's next
    // piece would get; a fresh road shows 40.
    pieceWidth_->setEnabled(piece.has_value());
    // Rest bands go on the road only.
    restLength_->setEnabled(piece && piece->line.isRoad());
    pieceWidth_->setValue(piece ? draft.piece(*piece).width : draft.widthOfNextPiece(activeLine()));
    // With nothing to edit the rest box shows 0, and it is disabled then.
    restLength_->setValue(piece ? draft.piece(*piece).restLength : 0);
    startLength_->setValue(draft.startLength);
    goalLength_->setValue(draft.goalLength);
}

void CourseEditorWindow::showStatus()
{
    // Only one message shows, in this order: a pending branch, a draft problem, the picture
    // check's first finding, then the steps toward saving.
    if (branchPending_)
        status_->setText(tr("枝道の行き止まりにする所をクリックしてください。"));
    else if (const auto &problem = document_.problem())
        status_->setText(problem->text);
    else if (!pictureFinding_.isEmpty())
        status_->setText(pictureFinding_);
    else if (!document_.canSaveToPack())
        status_->setText(tr("「試走」でノーマルのゴールまで走ると、パックに保存できます。"));
    else if (trialOpen_)
        status_->setText(tr("試走中はパックに保存できません。試走を閉じてください。"));
    else
        status_->setText(tr("ゴールできました。「パックに保存…」でステージにできます。"));
}

LineRef CourseEditorWindow::activeLine() const
{
    if (selectedPoint_)
        return selectedPoint_->line;
    if (selectedPiece_)
        return selectedPiece_->line;
    // With nothing selected, new points go on the road, since the default LineRef is the road.
    return {};
}

std::optional<PieceRef> CourseEditorWindow::editedPiece() const
{
    const CourseDraft &draft = document_.draft();
    if (selectedPiece_)
        return selectedPiece_;
    // A point's piece is the one that ends at it, or the first piece for point 0. A lone road
    // point has no piece, so the holds check gives nothing.
    if (selectedPoint_ && draft.holds(draft.pieceOf(*selectedPoint_)))
        return draft.pieceOf(*selectedPoint_);
    return std::nullopt;
}

void CourseEditorWindow::select(std::optional<PointRef> point, std::optional<PieceRef> piece)
{
    selectedPoint_ = point;
    selectedPiece_ = piece;
    // A pending branch needs its point, so clearing the point ends the branch.
    if (!point)
        branchPending_ = false;
    showSelection();
}

// ---- the picture ----

void CourseEditorWindow::picturePressed(CoursePoint at)
{
    const CourseDraft &draft = document_.draft();
    // A press while a branch is pending ends that wait either way: the branch is added or dropped,
    // never left waiting.
    if (branchPending_ && selectedPoint_) {
        branchPending_ = false;
        const CoursePoint from = draft.point(*selectedPoint_);
        // A branch ending where it starts would have no length. A branch brings two points, so
        // there must be room for 2.
        if (from == at || !hasRoomFor(2)) {
            showStatus();
            return;
        }
        // The branch takes the width of the piece its start point sets, or firstWidth for a point
        // with no piece.
        const int width = draft.holds(draft.pieceOf(*selectedPoint_)) ? draft.piece(draft.pieceOf(*selectedPoint_)).width
                                                                      : CourseDraft::firstWidth;
        document_.undoStack().push(new AddBranchCommand(document_, from, at, width));
        // The last branch's point 1 is selected: the dead end this press just placed.
        const LineRef branch{static_cast<int>(document_.draft().branches.size()) - 1};
        select(PointRef{branch, 1}, std::nullopt);
        return;
    }
    // Without a pending branch, a press takes the nearest point first, then a piece, and adds a
    // point only on empty ground.
    if (const auto point = draft.pointNear(at, pointReach)) {
        select(point, std::nullopt);
        dragged_ = point;
        // Each press that can drag gets a new number, so its moves merge with each other but not
        // with an earlier drag of the same point.
        ++dragCount_;
        return;
    }
    if (const auto piece = draft.pieceNear(at, pieceReach)) {
        select(std::nullopt, piece);
        return;
    }
    const LineRef line = activeLine();
    // No point goes on top of the line's last one, and none beyond the point cap.
    if (!draft.extendsTo(line, at) || !hasRoomFor(1))
        return;
    document_.undoStack().push(new AddPointCommand(document_, line, at));
    // The added point is the last one of the line it went on.
    const PointRef added{line, static_cast<int>(document_.draft().line(line).points.size()) - 1};
    select(added, std::nullopt);
    // Held down, the new point follows the pointer.
    dragged_ = added;
    ++dragCount_;
}

bool CourseEditorWindow::hasRoomFor(int points)
{
    // With the cap at C and C - 1 points drawn, one more point fits but a branch's two do not.
    if (document_.draft().pointCount() + points <= coursePointCap)
        return true;
    // Shown without waiting, as every message here: the press that asked for the point is still
    // being handled.
    tell(tr("コースの点は%1個までです。これ以上は置けません。").arg(coursePointCap));
    return false;
}

void CourseEditorWindow::pictureDragged(CoursePoint to)
{
    // A move to where the point already is pushes nothing, so a press that only selects a point
    // leaves the history alone.
    if (!dragged_ || document_.draft().point(*dragged_) == to)
        return;
    document_.undoStack().push(new MovePointCommand(document_, *dragged_, to, dragCount_));
}

void CourseEditorWindow::pictureReleased()
{
    // Only the drag ends here; dragCount_ stays as it is until the next press raises it.
    dragged_.reset();
}

// ---- the panel ----

void CourseEditorWindow::pieceWidthChanged(int width)
{
    const auto piece = editedPiece();
    // An unchanged value pushes nothing, so the width the panel already shows never becomes a
    // command.
    if (piece && document_.draft().piece(*piece).width != width)
        document_.undoStack().push(new SetPieceCommand(document_, *piece, SetPieceCommand::Value::Width, width));
}

void CourseEditorWindow::restLengthChanged(int length)
{
    const auto piece = editedPiece();
    // Rest bands go on the road only. The box is disabled for a branch, and the road is checked
    // again here.
    if (piece && piece->line.isRoad() && document_.draft().piece(*piece).restLength != length)
        document_.undoStack().push(new SetPieceCommand(document_, *piece, SetPieceCommand::Value::RestLength, length));
}

void CourseEditorWindow::startLengthChanged(int length)
{
    // An unchanged length pushes nothing, so only a real change enters the history.
    if (document_.draft().startLength != length)
        document_.undoStack().push(new SetEndLengthCommand(document_, SetEndLengthCommand::End::Start, length));
}

void CourseEditorWindow::goalLengthChanged(int length)
{
    if (document_.draft().goalLength != length)
        document_.undoStack().push(new SetEndLengthCommand(document_, SetEndLengthCommand::End::Goal, length));
}

void CourseEditorWindow::addBranchClick()
{
    if (!selectedPoint_)
        return;
    // The branch itself is made by the next press on the picture, in picturePressed.
    branchPending_ = true;
    showStatus();
}

void CourseEditorWindow::removePointClick()
{
    if (!selectedPoint_)
        return;
    const PointRef point = *selectedPoint_;
    // The selection is cleared before the push, since the removed point's index, and its piece's,
    // may no longer exist afterwards.
    select(std::nullopt, std::nullopt);
    document_.undoStack().push(new RemovePointCommand(document_, point));
}

void CourseEditorWindow::deselectClick()
{
    select(std::nullopt, std::nullopt);
}

// ---- courses to start from ----

void CourseEditorWindow::whenEditsMayGo(std::function<void()> then)
{
    // While a question or message is open, nothing else is asked: the request is dropped, not
    // queued.
    if (waiting_)
        return;
    // A clean stack means nothing has changed since the last save or reset, so the action goes
    // ahead without asking.
    if (document_.undoStack().isClean())
        then();
    else
        ask(tr("保存していない変更は消えます。よろしいですか？"), std::move(then));
}

void CourseEditorWindow::startAfresh(const CourseDraft &draft)
{
    // Selection and drag are dropped before reset, because the new draft may still hold the same
    // indices for different points, and courseChanged drops only the ones that no longer exist.
    selectedPoint_.reset();
    selectedPiece_.reset();
    dragged_.reset();
    branchPending_ = false;
    document_.reset(draft);
}

void CourseEditorWindow::newCourseClick()
{
    whenEditsMayGo([this] { startAfresh(CourseDraft{}); });
}

void CourseEditorWindow::builtInCourseClick(int stage)
{
    // A stage with no built-in course does nothing. Otherwise the course is copied into the
    // lambda, since the answer may come after this returns.
    if (const auto course = builtInCourse(stage))
        whenEditsMayGo([this, course = *course] { startAfresh(CourseDraft::fromCourse(course)); });
}

void CourseEditorWindow::openCourseFileClick()
{
    // The question comes before the file dialog, so a refusal opens no dialog at all.
    whenEditsMayGo([this] { chooseCourseFile_(this, [this](const QString &path) { openCourseFile(path); }); });
}

void CourseEditorWindow::openCourseFile(const QString &path)
{
    const CourseFileRead read = readCourseFile(path);
    // A failed read leaves the current draft and its history as they were, and only reports where
    // and why it failed.
    if (!read.course) {
        tell(tr("コースのファイルが読み込めません。"), whereAndWhy(path, read.failure));
        return;
    }
    startAfresh(CourseDraft::fromCourse(*read.course));
}

// ---- trial and save ----

void CourseEditorWindow::trialRunClick()
{
    const auto course = document_.draft().course();
    // canTry means the draft has no problem. course() is still checked, because a road with no
    // piece makes no course.
    if (!document_.canTry() || !course)
        return;
    // Modal and gone once closed: the course cannot change under it. Still, a lap counts only for
    // the course it was run on.
    auto *trial = new TrialWindow(renderCourse(*course), this);
    // The revision is captured now, so laps reach recordTrialLap with the revision the trial
    // started on.
    const int revision = document_.revision();
    connect(trial, &TrialWindow::lapFinished, this,
            [this, revision](Mode mode, LapTime lap) { document_.recordTrialLap(revision, mode, lap); });
    connect(trial, &TrialWindow::closed, this, &CourseEditorWindow::trialClosed);
    // The trial is marked open before its window shows, so trial and save are disabled at once.
    trialOpen_ = true;
    authorTimesChanged();
    trial->show();
}

void CourseEditorWindow::trialClosed()
{
    // Closing the trial re-enables trial and save as the document allows.
    trialOpen_ = false;
    authorTimesChanged();
}

void CourseEditorWindow::saveToPackClick()
{
    // Nothing starts while another question or message is open, nor for a course that cannot be
    // saved yet.
    if (!document_.canSaveToPack() || !document_.draft().course() || waiting_)
        return;
    // Saving runs as a chain, with each step started from the last one's answer: pick the folder,
    // then the stage number and title, then any confirmation, then saveStage.
    choosePackFolder_(this, [this](const QString &folder) { askStageNumber(folder); });
}

void CourseEditorWindow::askStageNumber(const QString &folder)
{
    auto *numbering = new PackStageDialog(folder, this);
    openModalThen(numbering, [this, numbering, folder] {
        // Only an accepted dialog goes on; cancelling ends the save there.
        if (numbering->result() == QDialog::Accepted)
            confirmStage({folder, numbering->stage(), numbering->title(), numbering->author()});
    });
}

void CourseEditorWindow::confirmStage(const StageToSave &save)
{
    // A stage that already has that number is overwritten only after the player agrees.
    if (packHasStage(save.folder, save.stage))
        ask(tr("このパックにはステージ%1がもうあります。上書きしますか？").arg(save.stage),
            [this, save] { saveStage(save); });
    else if (const int free = firstFreeStage(save.folder); free != 0 && save.stage > free)
        ask(tr("このパックにはステージ%1がないので、ステージ%2はまだ遊べません。保存しますか？").arg(free).arg(save.stage),
            [this, save] { saveStage(save); });
    else
        saveStage(save);
}

void CourseEditorWindow::saveStage(const StageToSave &save)
{
    // The windows before were modal, so this is the course the save began with; checked again
    // all the same, as the last step of a save that took several answers.
    const auto course = document_.draft().course();
    if (!document_.canSaveToPack() || !course)
        return;
    // The stage picture is the same renderCourse output the editor shows, encoded as BMP bytes and
    // stored beside the written course text.
    const std::vector<std::uint8_t> picture = encodeBmp(renderCourse(*course));
    const PackStage contents{
        QByteArray(reinterpret_cast<const char *>(picture.data()), static_cast<qsizetype>(picture.size())),
        QByteArray::fromStdString(writeCourse(*course)),
        document_.authorTimes().normal,
        document_.authorTimes().reverse,
        save.title,
        save.author,
    };
    // saveStageToPack returns a failure, or nothing on success.
    if (const auto failure = saveStageToPack(save.folder, save.stage, contents)) {
        QString message = tr("ステージを保存できませんでした。\n%1\n理由：%2")
                              .arg(QDir::toNativeSeparators(failure->path), failure->reason);
        // packAsBefore says whether the pack was left as it was, and the message tells the player
        // so.
        if (failure->packAsBefore)
            message += tr("\nパックは保存する前のままです。");
        tell(message);
        return;
    }
    // Only a successful save marks the stack clean, so later questions about losing edits count
    // from this point.
    document_.undoStack().setClean();
    // A game playing the pack hears of the stage once the player has read where it went.
    tell(tr("ステージ%1として保存しました。\n%2").arg(save.stage).arg(QDir::toNativeSeparators(save.folder)), {},
         [this, folder = save.folder] { Q_EMIT stageSavedToPack(folder); });
}

// ---- questions and messages ----

void CourseEditorWindow::openModalThen(QDialog *window, std::function<void()> closed)
{
    // waiting_ names the open window, so whenEditsMayGo and saveToPackClick refuse to start
    // another flow while it is up.
    waiting_ = window;
    // The connection is single-shot, so the lambda runs once, on the window's first finished
    // signal.
    connect(window, &QDialog::finished, this, [this, window, closed = std::move(closed)] {
        // waiting_ is cleared only if it still names this window.
        if (waiting_ == window)
            waiting_ = nullptr;
        // Not inside its own signal; the next window may open at once.
        window->deleteLater();
        // closed runs after waiting_ is cleared, so it may open the next window itself.
        if (closed)
            closed();
    }, Qt::SingleShotConnection);
    openModal(*window);
}

void CourseEditorWindow::ask(const QString &question, std::function<void()> yes)
{
    // The box is released into openModalThen, which deletes it later once it has finished.
    QMessageBox *box = makeYesNoQuestion(this, question).release();
    openModalThen(box, [box, yes = std::move(yes)] {
        // Only a yes runs the action; any other answer does nothing.
        if (answeredYes(*box))
            yes();
    });
}

void CourseEditorWindow::tell(const QString &message, const QString &details, std::function<void()> closed)
{
    // details and closed may be empty, and openModalThen skips an empty closed.
    openModalThen(makeGameMessage(this, message, details).release(), std::move(closed));
}

// ---- closing ----

bool CourseEditorWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only a close of the window the editor was opened from is noted.
    if (event->type() == QEvent::Close && parentWidget() && watched == parentWidget()->window()) {
        closingWith_ = parentWidget()->window();
        // Only for the close under way: whatever it did with the editor is done by the next turn.
        QTimer::singleShot(0, this, [this] { closingWith_ = nullptr; });
    }
    // The event is passed on to the base class; noting the close does not stop it.
    return QMainWindow::eventFilter(watched, event);
}

// Unsaved edits are asked about first: the close is refused for now and done again once the
// player agrees, the close of the window the editor was opened from with it.
void CourseEditorWindow::closeEvent(QCloseEvent *event)
{
    // exchange resets closeAgreed_, so one agreement covers exactly one close.
    if (std::exchange(closeAgreed_, false) || document_.undoStack().isClean()) {
        event->accept();
        return;
    }
    // The close is refused for now. A yes to the question calls close again with closeAgreed_ set,
    // and that close is accepted.
    event->ignore();
    // closingWith_ is copied now, while the parent's close is still under way, because the zero
    // timer clears it before the answer can come.
    whenEditsMayGo([this, alsoClose = closingWith_] {
        closeAgreed_ = true;
        close();
        // If a close of the window the editor was opened from led here, that window is closed
        // again as well.
        if (alsoClose)
            alsoClose->close();
    });
}

} // namespace zam
