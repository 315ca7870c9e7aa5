/*
 * Builds the start page from fixed frames measured from the bottom left, then fills the space
 * below the Back to Work heading with reusable row buttons for the recent files. The constructor
 * lays out the fixed part once, and refreshView() relies on the frames stored there each time it
 * reloads the lists and places the rows. A row's tag carries its list and its position in that
 * list, so clicks and the favourite button find their file through the tag, and tag 0 stands for
 * no row. Opening and creating projects is handed to the delegate, while favourite toggles change
 * the record here and then reload the page.
 */
#include "OpenProjectOptionsViewController.h"

#include "app/ProjectWindowOpener.h"
#include "controls/ShellStyle.h"
#include "app/StartPageLayout.h"
#include "controls/Geometry.h"
#include "core/ColorText.h"
#include "platform/NotificationCenter.h"
#include "platform/StringTable.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

namespace {

// The page as laid out, in points; frames with the origin at the bottom left.
constexpr int kPageWidth = 880;
constexpr int kPageHeight = 560;
constexpr int kLeftX = 40;
constexpr int kButtonWidth = 300;
constexpr int kButtonHeight = 26;
constexpr int kRightX = 420;
constexpr int kHeadingHeight = 22;
// Measured from the bottom, so 560 - 40 = 520: the headings end 40 points below the top of the
// page.
constexpr int kTopY = kPageHeight - 40;

const QString kSystemBlueColor = QStringLiteral("0|0|255|255");
const QString kClearedRecentList = QStringLiteral("ClearedRecentList");

QColor systemBlue()
{
    const ColorText::RgbaColor color = ColorText::colorFromColorString(kSystemBlueColor);
    return QColor::fromRgbF(float(color.red), float(color.green), float(color.blue),
                            float(color.alpha));
}

void styleAsLink(QPushButton *button)
{
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setAttribute(Qt::WA_Hover);
}

// The page's frames have their origin at the bottom left of the page as it is
// laid out; rows that do not fit grow it downwards, so the frames turn over
// against the laid-out height, whatever the page's height now.
QRect flipped(const QRect &frame)
{
    // Turning a frame over twice gives it back, so this also converts a widget's geometry to a
    // bottom-left frame, as customButtonMouseEntered() does. The first heading, at y 498 with
    // height 22, lands at 560 - 498 - 22 = 40 from the top.
    return Geometry::flippedRect(QRectF(frame), kPageHeight).toRect();
}

QLabel *heading(const QString &key, QWidget *parent)
{
    auto *label = new QLabel(localizedString(key), parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    label->setFont(font);
    return label;
}

} // namespace

// The underline depends on the pointer, so entering and leaving both ask for a repaint. Only the
// recent rows set onEntered; the fixed buttons leave it empty.
void StartPageButton::enterEvent(QEnterEvent *event)
{
    QPushButton::enterEvent(event);
    update();
    if (onEntered)
        onEntered(this);
}

void StartPageButton::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    update();
}

// Draws the whole button without the base class, so no frame or style background appears. Keyboard
// focus underlines the title as the pointer does, and a title wider than the button ends in an
// ellipsis.
void StartPageButton::paintEvent(QPaintEvent *)
{
    static const QColor blue = systemBlue();
    QPainter painter(this);
    QFont font = this->font();
    font.setUnderline(underMouse() || hasFocus());
    painter.setFont(font);
    painter.setPen(blue);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(text(), Qt::ElideRight, width()));
}

OpenProjectOptionsViewController::OpenProjectOptionsViewController(MasterData &store,
                                                                   QWidget *parent)
    : QWidget(parent), m_lists(store)
{
    setObjectName(QStringLiteral("OpenProjectOptionsViewController"));
    ShellStyle::setWhiteBackground(this);
    buildFixedLayout();
    // The fixed layout must exist before this point, because refreshView() uses its labels, frames
    // and favourite button. The token is kept so that the destructor can end the observation,
    // whose callback holds this page.
    m_notificationToken = NotificationCenter::shared().addObserver(
        kClearedRecentList, this, [this](const QString &, const QString &) { refreshView(); });
    refreshView();
}

OpenProjectOptionsViewController::~OpenProjectOptionsViewController()
{
    NotificationCenter::shared().removeObserver(m_notificationToken);
}

void OpenProjectOptionsViewController::place(QWidget *widget, const QRect &bottomLeftFrame)
{
    widget->setGeometry(flipped(bottomLeftFrame));
}

// Works down the page by subtracting from y, since the frames count upwards from the bottom. It
// also stores the frames that refreshView() later passes to the row layout.
void OpenProjectOptionsViewController::buildFixedLayout()
{
    m_lblGetStarted = heading(QStringLiteral("GET_STARTED"), this);
    m_lblGetStarted->setObjectName(QStringLiteral("lblGetStarted"));
    place(m_lblGetStarted, QRect(kLeftX, kTopY - kHeadingHeight, kButtonWidth, kHeadingHeight));

    // Starts at 520 - 22 - 12 = 486, so the first button sits at 460 and, after its height of 26
    // and a gap of 4, the second at 430.
    int y = kTopY - kHeadingHeight - 12;
    const auto controls = StartPageLayout::newProjectControls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const QString name = QString::fromLatin1(controls[i].button);
        // Dividers after the movie pair and after the four TV kinds.
        if (i == 2 || i == 6) {
            auto *line = new QFrame(this);
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Sunken);
            line->setObjectName(i == 2 ? QStringLiteral("lineMovieDivider")
                                       : QStringLiteral("lineTVDivider"));
            // After the second button y is 426, so the first divider goes to 414 and the third
            // button to 404 - 26 = 378.
            y -= 12;
            place(line, QRect(kLeftX, y, kButtonWidth, 2));
            (i == 2 ? m_lineMovieDivider : m_lineTVDivider) = line;
            y -= 10;
        }
        y -= kButtonHeight;
        auto *button = new StartPageButton(localizedString(name), this);
        button->setObjectName(name);
        styleAsLink(button);
        place(button, QRect(kLeftX, y, kButtonWidth, kButtonHeight));
        // The control's name serves as string key, object name and the key that newProject() turns
        // into a project kind. It is captured by value because the loop variable is gone when the
        // click comes.
        connect(button, &QPushButton::clicked, this, [this, name] { newProject(name); });
        m_newProjectButtons.push_back(button);
        y -= 4;
    }

    m_cmdOpenProject = new StartPageButton(localizedString(QStringLiteral("OPEN_PROJECT")), this);
    m_cmdOpenProject->setObjectName(QStringLiteral("cmdOpenProject"));
    styleAsLink(m_cmdOpenProject);
    // Comes to y 460, level with the first new-project button, and reaches from x 420 to the right
    // edge of the page.
    m_openProjectFrame = QRect(kRightX, kTopY - kButtonHeight - kHeadingHeight - 12,
                               kPageWidth - kRightX, kButtonHeight);
    place(m_cmdOpenProject, m_openProjectFrame);
    connect(m_cmdOpenProject, &QPushButton::clicked, this, [this] { openProject(); });

    auto *openHeading = heading(QStringLiteral("OPEN_HEADING"), this);
    openHeading->setObjectName(QStringLiteral("lblOpen"));
    place(openHeading, QRect(kRightX, kTopY - kHeadingHeight, kPageWidth - kRightX, kHeadingHeight));

    m_backToWorkY = m_openProjectFrame.y() - 24 - kHeadingHeight;
    m_lblBackToWork = heading(QStringLiteral("BACK_TO_WORK"), this);
    m_lblBackToWork->setObjectName(QStringLiteral("lblBackToWork"));
    place(m_lblBackToWork, QRect(kRightX, m_backToWorkY, kPageWidth - kRightX, kHeadingHeight));

    // Starts on the same frame as the Back to Work heading; refreshView() moves the label to the
    // frame from the row layout whenever the heading is shown.
    m_otherHeadingFrame = QRect(kRightX, m_backToWorkY, kPageWidth - kRightX, kHeadingHeight);
    m_lblOtherRecentProjects = heading(QStringLiteral("OTHER_RECENT_PROJECTS"), this);
    m_lblOtherRecentProjects->setObjectName(QStringLiteral("lblOtherRecentProjects"));
    place(m_lblOtherRecentProjects, m_otherHeadingFrame);

    m_cmdFavorite = new QToolButton(this);
    m_cmdFavorite->setObjectName(QStringLiteral("cmdFavorite"));
    m_cmdFavorite->setText(QStringLiteral("\u2605"));
    m_cmdFavorite->setToolTip(localizedString(QStringLiteral("FAVORITE_TOGGLE")));
    m_cmdFavorite->setAutoRaise(true);
    m_cmdFavorite->setCursor(Qt::PointingHandCursor);
    m_cmdFavorite->setFixedSize(24, kButtonHeight);
    // A plain QToolButton has no tag field, so the tag of the row it stands beside is kept as a
    // dynamic property.
    m_cmdFavorite->setProperty("tag", 0);
    m_cmdFavorite->hide();
    connect(m_cmdFavorite, &QToolButton::clicked, this, [this] { favoriteButtonClicked(); });

    setMinimumSize(kPageWidth, kPageHeight);
    resize(kPageWidth, kPageHeight);
}

QWidget *OpenProjectOptionsViewController::outlet(const QString &name) const
{
    return findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
}

int OpenProjectOptionsViewController::favoriteTag() const
{
    return m_cmdFavorite->property("tag").toInt();
}

void OpenProjectOptionsViewController::refreshView()
{
    // Tags count positions in the lists, so one kept across a reload could name a different file.
    m_cmdFavorite->setProperty("tag", 0);
    m_lists.reload();

    StartPageLayout::Input input;
    // The laid-out size, not the present one: a page that has already grown would otherwise
    // disagree with flipped(), which turns frames over against kPageHeight.
    input.page = QSize(kPageWidth, kPageHeight);
    input.backToWorkY = m_backToWorkY;
    input.openProject = m_openProjectFrame;
    input.otherHeading = m_otherHeadingFrame;
    input.pinnedCount = int(m_lists.pinnedFiles().size());
    input.otherCount = int(m_lists.otherFiles().size());
    const StartPageLayout::Result laid = StartPageLayout::layRows(input);

    m_lblBackToWork->setVisible(laid.showBackToWork);
    std::size_t shown = 0;
    // Both lists share m_rows, and shown runs on from one to the other: with two favourites, the
    // first other project uses m_rows[2]. The third favourite gets kFirstPinnedTag + 2, from which
    // its click recovers index 2.
    for (std::size_t i = 0; i < laid.pinnedRows.size(); ++i)
        showRow(shown++, *m_lists.pinnedFiles()[i], laid.pinnedRows[i],
                StartPageLayout::kFirstPinnedTag + int(i));
    m_lblOtherRecentProjects->setVisible(laid.showOtherHeading);
    if (laid.showOtherHeading)
        place(m_lblOtherRecentProjects, laid.otherHeading);
    for (std::size_t i = 0; i < laid.otherRows.size(); ++i)
        showRow(shown++, *m_lists.otherFiles()[i], laid.otherRows[i],
                StartPageLayout::kFirstOtherTag + int(i));
    // Rows left over stay for a later reload, hidden and without a name.
    for (std::size_t i = shown; i < m_rows.size(); ++i) {
        m_rows[i]->hide();
        m_rows[i]->tag = 0;
        m_rows[i]->setObjectName(QString());
    }
    m_rowsShown = shown;
    // The minimum changes before the size, because a widget cannot shrink below its minimum and a
    // page that lost rows would keep its old height.
    setMinimumSize(kPageWidth, laid.pageHeight);
    resize(kPageWidth, laid.pageHeight);
    // Rows made during this reload are newer siblings and would otherwise lie above the favourite
    // button.
    m_cmdFavorite->raise();
    update();
}

void OpenProjectOptionsViewController::showRow(std::size_t index,
                                               const MasterRecentlyOpenedFile &file,
                                               const QRect &frame, int tag)
{
    // The rows are made once and used again at each reload: a reload can come
    // from a row's own click.
    if (index == m_rows.size()) {
        auto *row = new StartPageButton(this);
        styleAsLink(row);
        row->onEntered = [this](StartPageButton *button) { customButtonMouseEntered(button); };
        // The tag is read at the click, not captured, because a reload may give the same button
        // another file or move it to the other list. Telling the lists apart this way needs the
        // favourites' tags to stay below kFirstOtherTag.
        connect(row, &QPushButton::clicked, this, [this, row] {
            row->tag < StartPageLayout::kFirstOtherTag ? pinnedProjectClicked(row->tag)
                                                       : otherProjectClicked(row->tag);
        });
        m_rows.push_back(row);
    }
    StartPageButton *row = m_rows[index];
    row->setObjectName(QStringLiteral("row%1").arg(tag));
    row->tag = tag;
    row->setText(file.title());
    row->setFont(m_cmdOpenProject->font());
    row->setToolTip(file.filePath());
    place(row, frame);
    row->show();
}

void OpenProjectOptionsViewController::newProject(const QString &buttonName)
{
    if (m_delegate)
        m_delegate->newProject(StartPageLayout::kindForControl(buttonName));
}

void OpenProjectOptionsViewController::openProject()
{
    if (m_delegate)
        m_delegate->chooseProjectToOpen();
}

void OpenProjectOptionsViewController::pinnedProjectClicked(int tag)
{
    openRow(m_lists.pinnedAt(tag - StartPageLayout::kFirstPinnedTag));
}

void OpenProjectOptionsViewController::otherProjectClicked(int tag)
{
    openRow(m_lists.otherAt(tag - StartPageLayout::kFirstOtherTag));
}

void OpenProjectOptionsViewController::openRow(const std::shared_ptr<MasterRecentlyOpenedFile> &file)
{
    // Nothing opens without a project window, so nothing is recorded either.
    if (!file || !m_delegate)
        return;
    // Done before the opening, which returns no result, so the record is refreshed even if the
    // project then fails to open.
    RecentProjectLists::refresh(*file);
    m_delegate->openProject(file->filePath());
}

void OpenProjectOptionsViewController::customButtonMouseEntered(StartPageButton *row)
{
    // The favourite button: rows with a tag only, not the fixed buttons.
    if (!row || row->tag == 0)
        return;
    // The row's geometry is turned back to a bottom-left frame for the calculation, and place()
    // turns the answer over again.
    place(m_cmdFavorite,
          StartPageLayout::favoriteButtonFrame(flipped(row->geometry()), m_cmdFavorite->size()));
    m_cmdFavorite->show();
    m_cmdFavorite->raise();
    m_cmdFavorite->setProperty("tag", row->tag);
    // A timer started earlier still fires and hides the button.
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    // Entering one row at 0 ms and another at 1000 ms hides the button at 1500 ms, and
    // hideFavorite() then stops the second timer, which was due at 2500 ms. When the timer that
    // fires is the latest one, deleteLater() reaches it twice, which Qt allows.
    connect(timer, &QTimer::timeout, this, [this, timer] {
        hideFavorite();
        timer->deleteLater();
    });
    timer->start(kHideFavoriteMilliseconds);
    m_timer = timer;
}

void OpenProjectOptionsViewController::hideFavorite()
{
    // Only the latest timer is held here, and the pointer clears itself once that timer is
    // deleted.
    if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
    }
    m_cmdFavorite->hide();
}

// Moves the file to the other list: a favourite is unpinned and any other project is pinned. For
// example, kFirstOtherTag + 1 picks index 1 of the other projects and pins it.
void OpenProjectOptionsViewController::favoriteButtonClicked()
{
    // Read before anything else, since refreshView() sets the tag back to 0.
    const int tag = favoriteTag();
    std::shared_ptr<MasterRecentlyOpenedFile> file;
    bool pin = false;
    if (tag < StartPageLayout::kFirstOtherTag) {
        file = m_lists.pinnedAt(tag - StartPageLayout::kFirstPinnedTag);
    } else {
        file = m_lists.otherAt(tag - StartPageLayout::kFirstOtherTag);
        pin = true;
    }
    if (file)
        RecentProjectLists::setPinned(*file, pin);
    hideFavorite();
    // The page reloads its own lists first, then the callback lets the outside lists follow.
    refreshView();
    if (m_filesChanged)
        m_filesChanged();
}
