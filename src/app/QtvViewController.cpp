#include "QtvViewController.h"

#include "online/ServiceClient.h"
#include "platform/StringTable.h"
#include "platform/UserDefaults.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMediaPlayer>
#include <QVBoxLayout>
#include <QVideoWidget>

QtvViewController::QtvViewController(ServiceClient &service, UserDefaults &defaults,
                                     const QString &mediaStoreAddress, QWidget *parent)
    : QWidget(parent, Qt::Window), m_service(service), m_defaults(defaults),
      m_mediaStoreAddress(mediaStoreAddress)
{
    setWindowTitle(localizedString(QStringLiteral("Quillmark! Videos")));
    resize(900, 560);
    m_tvNewEpisodes = new QListWidget(this);
    m_tvNewEpisodes->setObjectName(QStringLiteral("tvNewEpisodes"));
    m_tvReruns = new QListWidget(this);
    m_tvReruns->setObjectName(QStringLiteral("tvReruns"));
    m_lblTitle = new QLabel(this);
    m_lblDescription = new QLabel(this);
    m_lblDescription->setWordWrap(true);
    m_player = new QMediaPlayer(this);
    m_video = new QVideoWidget(this);
    m_player->setVideoOutput(m_video);

    auto *lists = new QVBoxLayout;
    lists->addWidget(new QLabel(localizedString(QStringLiteral("New Episodes")), this));
    lists->addWidget(m_tvNewEpisodes);
    lists->addWidget(new QLabel(localizedString(QStringLiteral("Reruns")), this));
    lists->addWidget(m_tvReruns);
    auto *show = new QVBoxLayout;
    show->addWidget(m_video, 1);
    show->addWidget(m_lblTitle);
    show->addWidget(m_lblDescription);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(show, 2);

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

void QtvViewController::reload()
{
    m_service.call(ServiceOperation::howToVideos, {}, this, [this](const ServiceReply &reply) {
        if (!reply.isSuccess())
            return;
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
    const QSignalBlocker blocker(list);
    list->clear();
    for (const OnlineLists::ChannelRow &row : rows) {
        if (row.isGroup) {
            auto *group = new QListWidgetItem(row.groupTitle, list);
            QFont bold = group->font();
            bold.setBold(true);
            group->setFont(bold);
            group->setFlags(Qt::ItemIsEnabled);
            group->setSizeHint(QSize(0, 30));
            continue;
        }
        const OnlineLists::HowToVideo &video = m_videos[std::size_t(row.video)];
        auto *item = new QListWidgetItem(video.title + QStringLiteral("  ") + video.length, list);
        item->setSizeHint(QSize(0, 78));
    }
}

void QtvViewController::selectRow(Side side, int row)
{
    const auto &sideRows = rows(side);
    if (row < 0 || row >= int(sideRows.size()) || sideRows[std::size_t(row)].isGroup)
        return;
    const OnlineLists::HowToVideo &video = m_videos[std::size_t(sideRows[std::size_t(row)].video)];
    m_lblTitle->setText(video.title);
    m_lblDescription->setText(video.description);
    if (side == Side::NewEpisodes) {
        const QString watched = m_defaults.stringForKey(UserDefaults::QMKWatchedEpisodes);
        m_defaults.setObject(OnlineLists::markedWatched(watched, video.videoId),
                             UserDefaults::QMKWatchedEpisodes);
        m_defaults.synchronize();
    }
    const auto url = OnlineLists::mediaUrl(m_mediaStoreAddress, QStringLiteral("qmktv"),
                                           video.fileName);
    m_player->stop();
    m_player->setSource(url ? *url : QUrl());
}
