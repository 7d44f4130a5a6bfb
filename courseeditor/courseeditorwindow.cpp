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
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace zam {
namespace {

// How near a press must come to a point to take it, and to a piece's centre line to select it.
constexpr double pointReach = 6;
constexpr double pieceReach = 4;

// An author's time in seconds, as every new window shows a lap; its ticks for the tooltip.
QString lapText(std::optional<LapTime> lap)
{
    return lap ? secondsText(*lap) : QStringLiteral("－");
}

QString ticksText(std::optional<LapTime> lap)
{
    return lap ? QStringLiteral("%1ティック").arg(*lap) : QStringLiteral("－");
}

QString authorTimesText(const QString &normal, const QString &reverse)
{
    return QStringLiteral("作者タイム\nﾉｰﾏﾙ：%1　ﾘﾊﾞｰｽ：%2").arg(normal, reverse);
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
    button->setObjectName(action->objectName() + QStringLiteral("Button"));
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

QString chooseFolderByDialog(QWidget *parent)
{
    return QFileDialog::getExistingDirectory(parent, QStringLiteral("ステージを保存するパックのフォルダー"));
}

QString chooseCourseByDialog(QWidget *parent)
{
    return QFileDialog::getOpenFileName(parent, QStringLiteral("コースのファイルを開く"), QString(),
                                        QStringLiteral("コース (*.course);;すべてのファイル (*)"));
}

} // namespace

CourseEditorWindow::CourseEditorWindow(QWidget *parent)
    : QMainWindow(parent, Qt::Window)
    , choosePackFolder_(chooseFolderByDialog)
    , chooseCourseFile_(chooseCourseByDialog)
{
    setObjectName(QStringLiteral("courseeditor"));
    setWindowTitle(QStringLiteral("ステージを作る"));
    setWindowIcon(assets::gameIcon());
    setFont(inGameFace(font()));
    buildMenu();
    buildControls();
    connect(&document_, &CourseDocument::changed, this, &CourseEditorWindow::courseChanged);
    connect(&document_, &CourseDocument::authorTimesChanged, this, &CourseEditorWindow::authorTimesChanged);
    courseChanged();
    picture_->setFocus();
}

CourseEditorWindow::~CourseEditorWindow() = default;

void CourseEditorWindow::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setFont(inGameFace(bar->font()));
    const auto named = [](QAction *action, const char *name) {
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };

    QMenu *file = bar->addMenu(QStringLiteral("ファイル"));
    file->setFont(bar->font());
    named(file->addAction(QStringLiteral("新しいコース"), QKeySequence::New, this, &CourseEditorWindow::newCourseClick),
          "newCourse");
    QMenu *builtIn = file->addMenu(QStringLiteral("ゲームのステージから始める"));
    builtIn->setObjectName(QStringLiteral("builtInCourses"));
    builtIn->setFont(bar->font());
    for (int stage = 1; stage <= builtInCourseCount(); ++stage) {
        QAction *open = builtIn->addAction(QStringLiteral("ステージ%1").arg(stage), this,
                                           [this, stage] { builtInCourseClick(stage); });
        open->setObjectName(QStringLiteral("builtInCourse%1").arg(stage));
    }
    named(file->addAction(QStringLiteral("ファイルを開く…"), QKeySequence::Open, this,
                          &CourseEditorWindow::openCourseFileClick),
          "openCourseFile");
    file->addSeparator();
    saveToPack_ = named(file->addAction(QStringLiteral("パックに保存…"), QKeySequence::Save, this,
                                        &CourseEditorWindow::saveToPackClick),
                        "saveToPack");
    file->addSeparator();
    named(file->addAction(QStringLiteral("閉じる"), QKeySequence::Close, this, &QWidget::close), "closeEditor");

    QMenu *edit = bar->addMenu(QStringLiteral("編集"));
    edit->setFont(bar->font());
    QUndoStack &history = document_.undoStack();
    undo_ = named(edit->addAction(QStringLiteral("元に戻す"), QKeySequence(QStringLiteral("Ctrl+Z")), &history,
                                  &QUndoStack::undo),
                  "undo");
    redo_ = named(edit->addAction(QStringLiteral("やり直す"), QKeySequence(QStringLiteral("Ctrl+Shift+Z")), &history,
                                  &QUndoStack::redo),
                  "redo");
    undo_->setEnabled(history.canUndo());
    redo_->setEnabled(history.canRedo());
    connect(&history, &QUndoStack::canUndoChanged, undo_, &QAction::setEnabled);
    connect(&history, &QUndoStack::canRedoChanged, redo_, &QAction::setEnabled);
    edit->addSeparator();
    addBranch_ = named(edit->addAction(QStringLiteral("枝道を足す"), this, &CourseEditorWindow::addBranchClick),
                       "addBranch");
    removePoint_ = named(edit->addAction(QStringLiteral("点を消す"), QKeySequence::Delete, this,
                                         &CourseEditorWindow::removePointClick),
                         "removePoint");
    named(edit->addAction(QStringLiteral("選ぶのをやめる"), QKeySequence(Qt::Key_Escape), this,
                          &CourseEditorWindow::deselectClick),
          "deselect");

    trialRun_ = named(bar->addAction(QStringLiteral("試走"), this, &CourseEditorWindow::trialRunClick), "trialRun");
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
    row->addWidget(picture_, 0, Qt::AlignTop);

    auto *panel = new QVBoxLayout;
    row->addLayout(panel);
    auto *history = new QHBoxLayout;
    history->addWidget(addActionButton(central, undo_));
    history->addWidget(addActionButton(central, redo_));
    panel->addLayout(history);

    auto *pieceBox = new QGroupBox(QStringLiteral("選んだ区間"), central);
    auto *pieceForm = new QFormLayout(pieceBox);
    pieceWidth_ = addSpinBox(pieceBox, QStringLiteral("pieceWidth"), 2, 300, QStringLiteral(" px"));
    restLength_ = addSpinBox(pieceBox, QStringLiteral("restLength"), 0, 600, QStringLiteral(" px"));
    restLength_->setSpecialValueText(QStringLiteral("なし"));
    pieceForm->addRow(QStringLiteral("道幅"), pieceWidth_);
    pieceForm->addRow(QStringLiteral("休憩所（緑）"), restLength_);
    panel->addWidget(pieceBox);
    auto *pointButtons = new QHBoxLayout;
    pointButtons->addWidget(addActionButton(central, addBranch_));
    pointButtons->addWidget(addActionButton(central, removePoint_));
    panel->addLayout(pointButtons);

    auto *endsBox = new QGroupBox(QStringLiteral("道の両端"), central);
    auto *endsForm = new QFormLayout(endsBox);
    startLength_ = addSpinBox(endsBox, QStringLiteral("startLength"), 1, 600, QStringLiteral(" px"));
    goalLength_ = addSpinBox(endsBox, QStringLiteral("goalLength"), 1, 600, QStringLiteral(" px"));
    endsForm->addRow(QStringLiteral("スタート（青）"), startLength_);
    endsForm->addRow(QStringLiteral("ゴール（赤）"), goalLength_);
    panel->addWidget(endsBox);

    authorTimes_ = new QLabel(central);
    authorTimes_->setObjectName(QStringLiteral("authorTimes"));
    // As wide as the longest times it can show, whatever it shows now: the window keeps its size.
    const QString longest = secondsText(noRecord - 1);
    authorTimes_->setMinimumWidth(authorTimes_->fontMetrics().size(0, authorTimesText(longest, longest)).width());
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
    status_->setMinimumHeight(2 * status_->fontMetrics().height() + 8);
    whole->addWidget(status_);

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
    if (!selectedPoint_)
        branchPending_ = false;

    const auto course = draft.course();
    // Until the road has a piece there is nothing to draw but walls.
    const StagePicture picture = course ? renderCourse(*course) : StagePicture(stageWidth, stageHeight, colours::black);
    picture_->showPicture(picture);
    picture_->showDraft(draft);
    picture_->showProblem(document_.problem());
    showPictureFindings(picture);
    showSelection();
    authorTimesChanged();
}

// What the game itself will say of the drawn picture, checked by the same code: its places are
// marked over the picture and its first line leads the status line.
void CourseEditorWindow::showPictureFindings(const StagePicture &picture)
{
    pictureFinding_.clear();
    QList<QPoint> where;
    if (document_.draft().course() && !document_.problem()) {
        const StageCheck check = checkStage(picture);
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
    trialRun_->setEnabled(document_.canTry() && !trialOpen_);
    // Saving waits for the trial to close; the status line says so.
    saveToPack_->setEnabled(document_.canSaveToPack() && !trialOpen_);
    showStatus();
}

void CourseEditorWindow::showSelection()
{
    picture_->showSelection(selectedPoint_, selectedPiece_);
    addBranch_->setEnabled(selectedPoint_.has_value());
    removePoint_->setEnabled(selectedPoint_.has_value());
    showPanel();
    showStatus();
}

void CourseEditorWindow::showPanel()
{
    const CourseDraft &draft = document_.draft();
    const auto piece = editedPiece();
    const QSignalBlocker widthBlocker(pieceWidth_);
    const QSignalBlocker restBlocker(restLength_);
    const QSignalBlocker startBlocker(startLength_);
    const QSignalBlocker goalBlocker(goalLength_);
    pieceWidth_->setEnabled(piece.has_value());
    // Rest bands go on the road only.
    restLength_->setEnabled(piece && piece->line.isRoad());
    pieceWidth_->setValue(piece ? draft.piece(*piece).width : draft.widthOfNextPiece(activeLine()));
    restLength_->setValue(piece ? draft.piece(*piece).restLength : 0);
    startLength_->setValue(draft.startLength);
    goalLength_->setValue(draft.goalLength);
}

void CourseEditorWindow::showStatus()
{
    if (branchPending_)
        status_->setText(QStringLiteral("枝道の行き止まりにする所をクリックしてください。"));
    else if (const auto &problem = document_.problem())
        status_->setText(problem->text);
    else if (!pictureFinding_.isEmpty())
        status_->setText(pictureFinding_);
    else if (!document_.canSaveToPack())
        status_->setText(QStringLiteral("「試走」でノーマルのゴールまで走ると、パックに保存できます。"));
    else if (trialOpen_)
        status_->setText(QStringLiteral("試走中はパックに保存できません。試走を閉じてください。"));
    else
        status_->setText(QStringLiteral("ゴールできました。「パックに保存…」でステージにできます。"));
}

LineRef CourseEditorWindow::activeLine() const
{
    if (selectedPoint_)
        return selectedPoint_->line;
    if (selectedPiece_)
        return selectedPiece_->line;
    return {};
}

std::optional<PieceRef> CourseEditorWindow::editedPiece() const
{
    const CourseDraft &draft = document_.draft();
    if (selectedPiece_)
        return selectedPiece_;
    if (selectedPoint_ && draft.holds(draft.pieceOf(*selectedPoint_)))
        return draft.pieceOf(*selectedPoint_);
    return std::nullopt;
}

void CourseEditorWindow::select(std::optional<PointRef> point, std::optional<PieceRef> piece)
{
    selectedPoint_ = point;
    selectedPiece_ = piece;
    if (!point)
        branchPending_ = false;
    showSelection();
}

// ---- the picture ----

void CourseEditorWindow::picturePressed(CoursePoint at)
{
    const CourseDraft &draft = document_.draft();
    if (branchPending_ && selectedPoint_) {
        branchPending_ = false;
        const CoursePoint from = draft.point(*selectedPoint_);
        if (from == at || !hasRoomFor(2)) {
            showStatus();
            return;
        }
        const int width = draft.holds(draft.pieceOf(*selectedPoint_)) ? draft.piece(draft.pieceOf(*selectedPoint_)).width
                                                                      : CourseDraft::firstWidth;
        document_.undoStack().push(new AddBranchCommand(document_, from, at, width));
        const LineRef branch{static_cast<int>(document_.draft().branches.size()) - 1};
        select(PointRef{branch, 1}, std::nullopt);
        return;
    }
    if (const auto point = draft.pointNear(at, pointReach)) {
        select(point, std::nullopt);
        dragged_ = point;
        ++dragCount_;
        return;
    }
    if (const auto piece = draft.pieceNear(at, pieceReach)) {
        select(std::nullopt, piece);
        return;
    }
    const LineRef line = activeLine();
    if (!draft.extendsTo(line, at) || !hasRoomFor(1))
        return;
    document_.undoStack().push(new AddPointCommand(document_, line, at));
    const PointRef added{line, static_cast<int>(document_.draft().line(line).points.size()) - 1};
    select(added, std::nullopt);
    // Held down, the new point follows the pointer.
    dragged_ = added;
    ++dragCount_;
}

bool CourseEditorWindow::hasRoomFor(int points)
{
    if (document_.draft().pointCount() + points <= coursePointCap)
        return true;
    // Shown without waiting: the press that asked for the point is still being handled.
    capMessage_ = makeGameMessage(this, QStringLiteral("コースの点は%1個までです。これ以上は置けません。").arg(coursePointCap));
    openModal(*capMessage_);
    return false;
}

void CourseEditorWindow::pictureDragged(CoursePoint to)
{
    if (!dragged_ || document_.draft().point(*dragged_) == to)
        return;
    document_.undoStack().push(new MovePointCommand(document_, *dragged_, to, dragCount_));
}

void CourseEditorWindow::pictureReleased()
{
    dragged_.reset();
}

// ---- the panel ----

void CourseEditorWindow::pieceWidthChanged(int width)
{
    const auto piece = editedPiece();
    if (piece && document_.draft().piece(*piece).width != width)
        document_.undoStack().push(new SetPieceCommand(document_, *piece, SetPieceCommand::Value::Width, width));
}

void CourseEditorWindow::restLengthChanged(int length)
{
    const auto piece = editedPiece();
    if (piece && piece->line.isRoad() && document_.draft().piece(*piece).restLength != length)
        document_.undoStack().push(new SetPieceCommand(document_, *piece, SetPieceCommand::Value::RestLength, length));
}

void CourseEditorWindow::startLengthChanged(int length)
{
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
    branchPending_ = true;
    showStatus();
}

void CourseEditorWindow::removePointClick()
{
    if (!selectedPoint_)
        return;
    const PointRef point = *selectedPoint_;
    select(std::nullopt, std::nullopt);
    document_.undoStack().push(new RemovePointCommand(document_, point));
}

void CourseEditorWindow::deselectClick()
{
    select(std::nullopt, std::nullopt);
}

// ---- courses to start from ----

bool CourseEditorWindow::mayDiscardEdits()
{
    return document_.undoStack().isClean() || ask(QStringLiteral("保存していない変更は消えます。よろしいですか？"));
}

void CourseEditorWindow::startAfresh(const CourseDraft &draft)
{
    selectedPoint_.reset();
    selectedPiece_.reset();
    dragged_.reset();
    branchPending_ = false;
    document_.reset(draft);
}

void CourseEditorWindow::newCourseClick()
{
    if (mayDiscardEdits())
        startAfresh(CourseDraft{});
}

void CourseEditorWindow::builtInCourseClick(int stage)
{
    const auto course = builtInCourse(stage);
    if (course && mayDiscardEdits())
        startAfresh(CourseDraft::fromCourse(*course));
}

void CourseEditorWindow::openCourseFileClick()
{
    if (!mayDiscardEdits())
        return;
    const QString path = chooseCourseFile_(this);
    if (path.isEmpty())
        return;
    const CourseFileRead read = readCourseFile(path);
    if (!read.course) {
        tell(QStringLiteral("コースのファイルが読み込めません。"), whereAndWhy(path, read.failure));
        return;
    }
    startAfresh(CourseDraft::fromCourse(*read.course));
}

// ---- trial and save ----

void CourseEditorWindow::trialRunClick()
{
    const auto course = document_.draft().course();
    if (!document_.canTry() || !course)
        return;
    // Modal and gone once closed: the course cannot change under it. Still, a lap counts only for
    // the course it was run on.
    auto *trial = new TrialWindow(renderCourse(*course), this);
    const int revision = document_.revision();
    connect(trial, &TrialWindow::lapFinished, this,
            [this, revision](Mode mode, LapTime lap) { document_.recordTrialLap(revision, mode, lap); });
    connect(trial, &TrialWindow::closed, this, &CourseEditorWindow::trialClosed);
    trialOpen_ = true;
    authorTimesChanged();
    trial->show();
}

void CourseEditorWindow::trialClosed()
{
    trialOpen_ = false;
    authorTimesChanged();
}

void CourseEditorWindow::saveToPackClick()
{
    const auto course = document_.draft().course();
    if (!document_.canSaveToPack() || !course)
        return;
    const QString folder = choosePackFolder_(this);
    if (folder.isEmpty())
        return;
    PackStageDialog numbering(folder, this);
    if (numbering.exec() != QDialog::Accepted)
        return;
    const int stage = numbering.stage();
    if (packHasStage(folder, stage)) {
        if (!ask(QStringLiteral("このパックにはステージ%1がもうあります。上書きしますか？").arg(stage)))
            return;
    } else if (const int free = firstFreeStage(folder); free != 0 && stage > free) {
        if (!ask(QStringLiteral("このパックにはステージ%1がないので、ステージ%2はまだ遊べません。保存しますか？")
                     .arg(free)
                     .arg(stage)))
            return;
    }

    const std::vector<std::uint8_t> picture = encodeBmp(renderCourse(*course));
    const PackStage contents{
        QByteArray(reinterpret_cast<const char *>(picture.data()), static_cast<qsizetype>(picture.size())),
        QByteArray::fromStdString(writeCourse(*course)),
        document_.authorTimes().normal,
        document_.authorTimes().reverse,
        numbering.title(),
        numbering.author(),
    };
    if (const auto failure = saveStageToPack(folder, stage, contents)) {
        QString message = QStringLiteral("ステージを保存できませんでした。\n%1\n理由：%2")
                              .arg(QDir::toNativeSeparators(failure->path), failure->reason);
        if (failure->packAsBefore)
            message += QStringLiteral("\nパックは保存する前のままです。");
        tell(message);
        return;
    }
    document_.undoStack().setClean();
    tell(QStringLiteral("ステージ%1として保存しました。\n%2").arg(stage).arg(QDir::toNativeSeparators(folder)));
    Q_EMIT stageSavedToPack(folder);
}

bool CourseEditorWindow::ask(const QString &question)
{
    const auto box = makeYesNoQuestion(this, question);
    box->exec();
    return answeredYes(*box);
}

void CourseEditorWindow::tell(const QString &message, const QString &details)
{
    makeGameMessage(this, message, details)->exec();
}

void CourseEditorWindow::closeEvent(QCloseEvent *event)
{
    if (mayDiscardEdits())
        event->accept();
    else
        event->ignore();
}

} // namespace zam
