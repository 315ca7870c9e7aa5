/*
 * Takes dropped project files into a queue and converts them one at a time in the background. A
 * drop adds an entry and calls startNext, which settles the target path, asking the user if it is
 * taken, and hands over to convert; finished then reports the result, and the answer to that
 * report starts the next entry. m_converting stays set from the moment an entry leaves the queue
 * until its last alert is answered, so conversions and alerts never overlap. The same flag and the
 * queue keep the window from closing.
 */
#include "ConvertVersion3FileWindow.h"

#include "controls/BaseView.h"
#include "controls/DragPayload.h"
#include "controls/QtColor.h"
#include "platform/StringTable.h"
#include "projectfile/ProjectConversion.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

// The tables below share one order, in which index i stands for kind i + 1. The member arrays for
// targets and indicators have the same length and must grow with this count.
constexpr int kKinds = 4;
constexpr int kDragCopy = 1;
constexpr int kNoOperation = 0;
const char *const kKindTitleKeys[kKinds] = {"CONVERTKINDMOVIE", "CONVERTKINDTV", "CONVERTKINDNOVEL",
                                            "CONVERTKINDHALFHOURTV"};
const char *const kTargetNames[kKinds] = {"imgMovie", "imgTV", "imgNovel", "imgHalfHourTV"};
const char *const kIndicatorNames[kKinds] = {"prgMovie", "prgTV", "prgNovel", "prgHalfHourTV"};

QString text(const char *key)
{
    return localizedString(QString::fromLatin1(key));
}

} // namespace

ConvertVersion3FileWindow::ConvertVersion3FileWindow(QString masterDataPath, Opener opener,
                                                     QWidget *parent)
    : QDialog(parent), m_masterDataPath(std::move(masterDataPath)), m_opener(std::move(opener))
{
    setObjectName(QStringLiteral("ConvertV3WindowController"));
    setWindowTitle(text("CONVERTV3FILETITLE"));
    setWindowModality(Qt::ApplicationModal);
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(text("CONVERTV3FILETITLE"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto *instructions = new QLabel(text("CONVERTV3FILEINSTRUCTIONS"), this);
    instructions->setObjectName(QStringLiteral("lblInstructions"));
    instructions->setWordWrap(true);
    layout->addWidget(title);
    layout->addWidget(instructions);
    auto *grid = new QGridLayout;
    QPalette targetColour = palette();
    targetColour.setColor(QPalette::Window, QtColor::fromColorString(QStringLiteral("241|168|59|255")));
    for (int i = 0; i < kKinds; ++i) {
        auto *target = new CustomImageView(this);
        target->setObjectName(QString::fromLatin1(kTargetNames[i]));
        // The tag is the project kind, which the drop handler reads back to choose the type of the
        // new file. The second target, i = 1, carries tag 2.
        BaseView::setViewTag(target, i + 1);
        target->setFixedSize(120, 120);
        target->setPalette(targetColour);
        // A child widget doesn't paint its palette's window colour by itself; without this the
        // target's colour would not show.
        target->setAutoFillBackground(true);
        target->setDelegate(this);
        target->attachTrackingArea();
        target->registerForDraggedTypes();
        auto *caption = new QLabel(text(kKindTitleKeys[i]), this);
        caption->setAlignment(Qt::AlignCenter);
        auto *indicator = new QProgressBar(this);
        indicator->setObjectName(QString::fromLatin1(kIndicatorNames[i]));
        // A range of 0 to 1 is the resting state, which setIndicator swaps for an empty range
        // while a conversion runs.
        indicator->setRange(0, 1);
        indicator->setTextVisible(false);
        indicator->setVisible(false);
        grid->addWidget(target, 0, i, Qt::AlignCenter);
        grid->addWidget(caption, 1, i);
        grid->addWidget(indicator, 2, i);
        m_targets[i] = target;
        m_indicators[i] = indicator;
    }
    layout->addLayout(grid);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    layout->addWidget(m_status);
    m_alert = PreferenceAlerts::modalOver(this);
}

ConvertVersion3FileWindow::~ConvertVersion3FileWindow() = default;

CustomImageView *ConvertVersion3FileWindow::target(int kind) const
{
    // Kinds count from 1 and the array from 0; a kind such as 0 or 5 gives null.
    return kind >= 1 && kind <= kKinds ? m_targets[kind - 1] : nullptr;
}

QProgressBar *ConvertVersion3FileWindow::indicator(int kind) const
{
    return kind >= 1 && kind <= kKinds ? m_indicators[kind - 1] : nullptr;
}

// Only the last extension is split off, so a taken "Draft.v1.qmkiv" leads to "Draft.v1 2.qmkiv",
// then "Draft.v1 3.qmkiv". Numbering starts at 2 because the plain name counts as the first.
QString ConvertVersion3FileWindow::freePathFor(const QString &newPath)
{
    if (!QFileInfo::exists(newPath))
        return newPath;
    const QFileInfo info(newPath);
    const QString stem = info.dir().filePath(info.completeBaseName());
    for (int number = 2;; ++number) {
        const QString candidate = QStringLiteral("%1 %2.%3").arg(stem).arg(number).arg(info.suffix());
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

std::optional<unsigned>
ConvertVersion3FileWindow::customImageViewWantsToRegisterForDraggedTypes(CustomImageView *)
{
    return DragPayload::FileNamesType;
}

// Answers whether the dragged file would be taken, by the same test the drop itself applies, so
// the offer shown and the outcome agree.
std::optional<int> ConvertVersion3FileWindow::customImageViewRequestsIfDroppedFileIsValid(
    CustomImageView *, const QString &path, bool)
{
    return ProjectConversion::isOldProjectPath(path) ? kDragCopy : kNoOperation;
}

void ConvertVersion3FileWindow::customImageViewReceivedDroppedFile(CustomImageView *view,
                                                                   const QString &path, QPointF)
{
    if (!ProjectConversion::isOldProjectPath(path))
        return;
    // The file is queued even when nothing runs, so that startNext is the one place where a
    // conversion begins. With three files dropped, the first leaves the queue at once and two
    // wait.
    m_waiting.push_back({path, BaseView::viewTag(view)});
    startNext();
}

void ConvertVersion3FileWindow::startNext()
{
    if (m_converting || m_waiting.empty())
        return;
    const Conversion next = m_waiting.front();
    m_waiting.pop_front();
    // Set before the question below can appear, so a file dropped while it is up waits its turn
    // and doesn't start a second conversion.
    m_converting = true;
    const QString newPath = ProjectConversion::newPathForOldPath(next.oldPath);
    if (!QFileInfo::exists(newPath)) {
        convert(next, newPath);
        return;
    }
    // The file there may be the user's own edited project: it is kept.
    const QString free = freePathFor(newPath);
    // The answer may come after this function has returned, so the entry and the free path are
    // captured by value.
    showAlert(QStringLiteral("convertTargetExists"), text("CONVERTTARGETEXISTSTITLE"),
              text("CONVERTTARGETEXISTS")
                  .arg(QFileInfo(newPath).fileName(), QFileInfo(free).fileName()),
              {text("NO"), text("YES")}, [this, next, free](int button) {
                  // Buttons are numbered from 1 in caption order, so 2 is YES. Any other answer
                  // drops this file unconverted and moves on to the next; the window stays open
                  // even if none is left.
                  if (button == 2) {
                      convert(next, free);
                      return;
                  }
                  m_converting = false;
                  startNext();
              });
}

void ConvertVersion3FileWindow::convert(const Conversion &conversion, const QString &newPath)
{
    setIndicator(conversion.projectType, true);
    ProjectConversion::Request request;
    request.oldPath = conversion.oldPath;
    request.path = newPath;
    request.masterDataPath = m_masterDataPath;
    request.projectType = conversion.projectType;
    // The callbacks outlive this call, so the finishing one holds its own copy of the conversion,
    // needed to find the indicator and to name the old file in a failure report.
    ProjectConversion::convertInBackground(
        request, this,
        [this](const ProjectConversion::Progress &step) {
            m_status->setText(localizedString(step.labelKey));
        },
        [this, conversion](const ProjectConversion::Result &result) {
            finished(conversion, result.ok, result.path, result.message);
        });
}

void ConvertVersion3FileWindow::finished(const Conversion &conversion, bool ok, const QString &path,
                                         const QString &message)
{
    setIndicator(conversion.projectType, false);
    m_status->clear();
    if (!ok) {
        // The signal goes out before the report is shown, so a listener still finds isConverting
        // true. The same holds for a success.
        emit conversionFinished(QString());
        showAlert(QStringLiteral("messageOnly"), text("FILECONVERTFAILEDTITLE"),
                  QStringLiteral("%1\n\n%2").arg(QFileInfo(conversion.oldPath).fileName(), message),
                  {text("OK")}, [this](int) {
                      m_converting = false;
                      startNext();
                  });
        return;
    }
    emit conversionFinished(path);
    showAlert(QStringLiteral("convertFile"), text("FILECONVERTEDTITLE"),
              text("FILECONVERTED") + path, {text("OK")}, [this, path](int) {
                  // Cleared first, because startNext returns at once while it is set. The new file
                  // is opened before the queue is looked at; an empty queue then closes the
                  // window, whereas after a failure it stays open for another try.
                  m_converting = false;
                  if (m_opener)
                      m_opener(path);
                  if (m_waiting.empty())
                      accept();
                  else
                      startNext();
              });
}

void ConvertVersion3FileWindow::setIndicator(qint64 kind, bool turning)
{
    // A kind outside 1 to 4 has no bar and is passed over.
    QProgressBar *bar = indicator(int(kind));
    if (!bar)
        return;
    bar->setRange(0, turning ? 0 : 1);     // an empty range turns
    bar->setVisible(turning);
}

void ConvertVersion3FileWindow::showAlert(const QString &name, const QString &title,
                                          const QString &message, const QStringList &captions,
                                          std::function<void(int)> answered)
{
    if (m_alert)
        m_alert(name, title, message, captions, std::move(answered));
}

void ConvertVersion3FileWindow::closeEvent(QCloseEvent *event)
{
    if (m_converting || !m_waiting.empty()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape reaches a dialog through reject without a close event, so the test in closeEvent has to
// be repeated here. The accept after the last success doesn't pass through this.
void ConvertVersion3FileWindow::reject()
{
    if (m_converting || !m_waiting.empty())
        return;
    QDialog::reject();
}
