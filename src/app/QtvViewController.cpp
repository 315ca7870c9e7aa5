/*
 * Shows a window with two lists of videos, new episodes and reruns, beside a player and a panel
 * describing the chosen one. reload() fetches the videos and splits them into rows by the watched
 * episodes in the user defaults. A list's row number is also the index into that side's row
 * vector, whose entries in turn index m_videos, so all of these must be replaced together.
 * Choosing a row fills the panel, records a new episode as watched and streams the video through
 * the service client.
 */
#include "QtvViewController.h"

#include "controls/QtColor.h"
#include "online/ServiceClient.h"
#include "platform/StringTable.h"
#include "platform/UserDefaults.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMediaPlayer>
#include <QNetworkReply>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace {

const int kGroupRowHeight = 30;
// Leaves room for the 64-point thumbnail and the row's margins of 4 above and below, 72 in all.
const int kEpisodeRowHeight = 78;
const int kThumbnailSide = 64;

// Gives the #rrggbb form that style sheets read, so 170|170|170|255 becomes #aaaaaa; the alpha
// part is dropped.
QString rgbText(const QString &colorText)
{
    return QtColor::fromColorString(colorText).name();
}

// Made without a parent; the list takes ownership when fillList() sets it as an item's widget.
QLabel *groupRowView(const QString &title)
{
    auto *label = new QLabel(title);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(18);
    label->setFont(font);
    label->setFixedHeight(kGroupRowHeight);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; }")
                             .arg(rgbText(QStringLiteral("170|170|170|255")),
                                  rgbText(QStringLiteral("85|85|85|255"))));
    return label;
}

} // namespace

QtvViewController::QtvViewController(ServiceClient &service, UserDefaults &defaults,
                                     const QString &mediaStoreAddress, QWidget *parent)
    : QWidget(parent, Qt::Window), m_service(service), m_defaults(defaults),
      m_mediaStoreAddress(mediaStoreAddress)
{
    setWindowTitle(localizedString(QStringLiteral("Quillmark! Videos")));
    resize(900, 560);
    setObjectName(QStringLiteral("qmkTV"));
    // A QWidget subclass does not paint a style sheet background unless this attribute is set. The
    // rule below names the object, so the window's colour does not spread to its children.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#qmkTV { background: %1; }")
                      .arg(rgbText(QStringLiteral("70|70|70|255"))));
    m_tvNewEpisodes = new QListWidget(this);
    m_tvNewEpisodes->setObjectName(QStringLiteral("tvNewEpisodes"));
    m_tvReruns = new QListWidget(this);
    m_tvReruns->setObjectName(QStringLiteral("tvReruns"));

    // The TV: the player on black with rounded corners.
    m_vTV = new QFrame(this);
    m_vTV->setObjectName(QStringLiteral("vTV"));
    m_vTV->setStyleSheet(QStringLiteral("QFrame#vTV { background: black; border-radius: 10px; }"));
    m_player = new QMediaPlayer(this);
    m_video = new QVideoWidget(m_vTV);
    m_player->setVideoOutput(m_video);
    auto *tv = new QVBoxLayout(m_vTV);
    tv->setContentsMargins(10, 10, 10, 10);
    tv->addWidget(m_video);

    // What is showing, on the chalkboard.
    m_vCurrentlyShowing = new QFrame(this);
    m_vCurrentlyShowing->setObjectName(QStringLiteral("vCurrentlyShowing"));
    m_vCurrentlyShowing->setStyleSheet(
        QStringLiteral("QFrame#vCurrentlyShowing { background-image: "
                       "url(:/images/ChalkboardBackground.png); border: 4px solid %1; "
                       "border-radius: 4px; } QLabel { color: white; background: transparent; }")
            .arg(rgbText(QStringLiteral("153|102|51|255"))));
    m_lblTitle = new QLabel(m_vCurrentlyShowing);
    QFont titleFont = m_lblTitle->font();
    titleFont.setBold(true);
    m_lblTitle->setFont(titleFont);
    m_lblLength = new QLabel(m_vCurrentlyShowing);
    m_lblDescription = new QLabel(m_vCurrentlyShowing);
    m_lblDescription->setWordWrap(true);
    auto *showing = new QVBoxLayout(m_vCurrentlyShowing);
    showing->addWidget(m_lblTitle);
    showing->addWidget(m_lblLength);
    showing->addWidget(m_lblDescription, 1);

    const QString listLabelStyle = QStringLiteral("color: white;");
    auto *lblNewEpisodes = new QLabel(localizedString(QStringLiteral("New Episodes")), this);
    lblNewEpisodes->setStyleSheet(listLabelStyle);
    auto *lblReruns = new QLabel(localizedString(QStringLiteral("Reruns")), this);
    lblReruns->setStyleSheet(listLabelStyle);
    auto *lists = new QVBoxLayout;
    lists->addWidget(lblNewEpisodes);
    lists->addWidget(m_tvNewEpisodes);
    lists->addWidget(lblReruns);
    lists->addWidget(m_tvReruns);
    auto *show = new QVBoxLayout;
    show->addWidget(m_vTV, 3);
    show->addWidget(m_vCurrentlyShowing, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(show, 2);

    // This signal follows the keyboard as well as the mouse, and reports -1 when no row is
    // current.
    connect(m_tvNewEpisodes, &QListWidget::currentRowChanged, this,
            [this](int row) { selectRow(Side::NewEpisodes, row); });
    connect(m_tvReruns, &QListWidget::currentRowChanged, this,
            [this](int row) { selectRow(Side::Reruns, row); });
}

QtvViewController::~QtvViewController() = default;

const std::vector<OnlineLists::ChannelRow> &QtvViewController::rows(Side side) const
{
    return side == Side::NewEpisodes ? m_newRows : m_rerunRows;
}

// Returns at once; the lists change when the reply arrives, and listShown is emitted only then. A
// failed reply leaves the lists and videos as they were.
void QtvViewController::reload()
{
    m_service.call(ServiceOperation::howToVideos, {}, this, [this](const ServiceReply &reply) {
        if (!reply.isSuccess())
            return;
        // The old rows index the old videos, so both row vectors and both lists are rebuilt in
        // this same callback, before any selection can use them.
        m_videos = OnlineLists::howToVideos(reply);
        const QString watched = m_defaults.stringForKey(UserDefaults::QMKWatchedEpisodes);
        m_newRows = OnlineLists::channelRows(m_videos, watched, false);
        m_rerunRows = OnlineLists::channelRows(m_videos, watched, true);
        fillList(m_tvNewEpisodes, m_newRows);
        fillList(m_tvReruns, m_rerunRows);
        emit listShown();
    });
}

void QtvViewController::fillList(QListWidget *list, const std::vector<OnlineLists::ChannelRow> &rows)
{
    // Signals are held while the list is emptied and filled, so that no change of current row
    // reaches selectRow(), which would mark a new episode as watched and start it.
    const QSignalBlocker blocker(list);
    list->clear();
    for (const OnlineLists::ChannelRow &row : rows) {
        auto *item = new QListWidgetItem(list);
        if (row.isGroup) {
            // Enabled but not selectable. A click can still make such an item current, which is
            // why selectRow() checks for groups too.
            item->setFlags(Qt::ItemIsEnabled);
            // An item does not take its size from the widget set on it, so the height has to be
            // given here.
            item->setSizeHint(QSize(0, kGroupRowHeight));
            list->setItemWidget(item, groupRowView(row.groupTitle));
            continue;
        }
        item->setSizeHint(QSize(0, kEpisodeRowHeight));
        // The index comes from the row entry, not from the list position, because group rows take
        // up positions as well.
        list->setItemWidget(item, makeEpisodeRow(m_videos[std::size_t(row.video)]));
    }
}

// Builds the widget for one episode, again without a parent for the list to adopt. The object name
// carries the video's id, while the labels inside have the same names in every row. The thumbnail
// arrives later, so the row appears with an empty picture at first.
QWidget *QtvViewController::makeEpisodeRow(const OnlineLists::HowToVideo &video)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("episode-%1").arg(video.videoId));
    auto *picture = new QLabel(row);
    picture->setObjectName(QStringLiteral("imgThumbnail"));
    picture->setFixedSize(kThumbnailSide, kThumbnailSide);
    auto *title = new QLabel(video.title, row);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto *length = new QLabel(video.length, row);
    length->setObjectName(QStringLiteral("lblLength"));
    auto *description = new QLabel(video.description, row);
    description->setObjectName(QStringLiteral("lblDescription"));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(title);
    texts->addWidget(length);
    texts->addWidget(description);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(picture);
    layout->addLayout(texts, 1);
    if (!video.thumbnail.isEmpty())
        loadThumbnail(video, picture);
    return row;
}

// Thumbnails are fetched for each row that shows them and not kept; one that cannot be read
// leaves the picture empty.
void QtvViewController::loadThumbnail(const OnlineLists::HowToVideo &video, QLabel *picture)
{
    const auto url = OnlineLists::mediaUrl(m_mediaStoreAddress, QStringLiteral("qmktv"),
                                           video.thumbnail);
    if (!url)
        return;
    QNetworkReply *reply = m_service.get(*url);
    if (!reply)
        return;
    // Ties the download to its label: when a reload clears the row, the reply is destroyed with
    // it. The label is also the connection's context, so the handler cannot run for a picture that
    // is gone.
    reply->setParent(picture);
    // The id is copied because a reload may replace m_videos, and with it the video referred to
    // here, before the reply finishes.
    connect(reply, &QNetworkReply::finished, picture,
            [this, reply, picture, id = video.videoId] {
                // Scheduled before the early returns so that each path releases the reply, and
                // deferred because the reply is still emitting its signal.
                reply->deleteLater();
                if (reply->error() != QNetworkReply::NoError)
                    return;
                const QImage image = OnlineLists::decodePicture(reply->readAll());
                if (image.isNull())
                    return;
                // Fits the picture inside the square without distorting it: 640 by 360 becomes 64
                // by 36.
                picture->setPixmap(QPixmap::fromImage(image.scaled(
                    kThumbnailSide, kThumbnailSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
                emit thumbnailShown(id);
            });
}

// Answers null for a row out of range and for a group row, so a caller gets episode widgets only.
QWidget *QtvViewController::episodeRow(Side side, int row) const
{
    const auto &sideRows = rows(side);
    if (row < 0 || row >= int(sideRows.size()) || sideRows[std::size_t(row)].isGroup)
        return nullptr;
    QListWidget *list = side == Side::NewEpisodes ? m_tvNewEpisodes : m_tvReruns;
    return list->itemWidget(list->item(row));
}

void QtvViewController::selectRow(Side side, int row)
{
    const auto &sideRows = rows(side);
    // Covers the -1 of a list without a current row and the group titles; the panel and the player
    // then stay as they are.
    if (row < 0 || row >= int(sideRows.size()) || sideRows[std::size_t(row)].isGroup)
        return;
    const OnlineLists::HowToVideo &video = m_videos[std::size_t(sideRows[std::size_t(row)].video)];
    m_lblTitle->setText(video.title);
    m_lblLength->setText(video.length);
    m_lblDescription->setText(video.description);
    // The episode counts as watched once chosen, whether or not its video then plays. The lists
    // are not refilled here, so it stays among the new episodes until the next reload().
    if (side == Side::NewEpisodes) {
        const QString watched = m_defaults.stringForKey(UserDefaults::QMKWatchedEpisodes);
        // The stored text is read again and extended, so episodes recorded since the last reload
        // are kept.
        m_defaults.setObject(OnlineLists::markedWatched(watched, video.videoId),
                             UserDefaults::QMKWatchedEpisodes);
        m_defaults.synchronize();
    }
    const auto url = OnlineLists::mediaUrl(m_mediaStoreAddress, QStringLiteral("qmktv"),
                                           video.fileName);
    // The player stops before the reply it reads from is aborted and released.
    m_player->stop();
    if (m_videoReply) {
        m_videoReply->abort();
        m_videoReply->deleteLater();
    }
    // The video comes through the service's client, which checks the store's certificate with
    // the service's own authority too; the player's own network access knows none of it.
    m_videoReply = url ? m_service.get(*url) : nullptr;
    if (m_videoReply) {
        m_videoReply->setParent(this);
        // The reply is only a stream of bytes, so the address goes along to help the player
        // recognise the format.
        m_player->setSourceDevice(m_videoReply, *url);
    } else {
        // Without a usable address or reply the source is cleared, so the previous video cannot
        // play under the new title.
        m_player->setSource(QUrl());
    }
}
