#pragma once

#include "online/OnlineLists.h"

#include <QPointer>
#include <QWidget>

class QFrame;
class QLabel;
class QListWidget;
class QMediaPlayer;
class QNetworkReply;
class QVideoWidget;
class ServiceClient;
class UserDefaults;

// The video channel window ("Quillmark! Videos"): new episodes and reruns, each grouped by
// group title, and a player. Choosing a video shows its details and loads it into the
// player, which never starts on its own; choosing a new episode marks it as watched.
class QtvViewController final : public QWidget
{
    Q_OBJECT

public:
    enum class Side { NewEpisodes, Reruns };

    QtvViewController(ServiceClient &service, UserDefaults &defaults,
                      const QString &mediaStoreAddress, QWidget *parent = nullptr);
    ~QtvViewController() override;

    // Asks the service for the list again and rebuilds both sides.
    void reload();
    // The choice of row on a side; any row whose item is a video counts, row 0 too.
    void selectRow(Side side, int row);

    const std::vector<OnlineLists::HowToVideo> &videos() const { return m_videos; }
    const std::vector<OnlineLists::ChannelRow> &rows(Side side) const;
    QMediaPlayer *player() const { return m_player; }
    QLabel *titleLabel() const { return m_lblTitle; }
    QLabel *lengthLabel() const { return m_lblLength; }
    // The episode row shown for a side's row; nullptr for a group row or a row out of range.
    QWidget *episodeRow(Side side, int row) const;

signals:
    void listShown();
    // An episode row's thumbnail arrived and was put into its picture.
    void thumbnailShown(qint64 videoId);

private:
    void fillList(QListWidget *list, const std::vector<OnlineLists::ChannelRow> &rows);
    QWidget *makeEpisodeRow(const OnlineLists::HowToVideo &video);
    void loadThumbnail(const OnlineLists::HowToVideo &video, QLabel *picture);

    ServiceClient &m_service;
    UserDefaults &m_defaults;
    QString m_mediaStoreAddress;
    std::vector<OnlineLists::HowToVideo> m_videos;
    std::vector<OnlineLists::ChannelRow> m_newRows;
    std::vector<OnlineLists::ChannelRow> m_rerunRows;
    QListWidget *m_tvNewEpisodes = nullptr;
    QListWidget *m_tvReruns = nullptr;
    QFrame *m_vTV = nullptr;
    QFrame *m_vCurrentlyShowing = nullptr;
    QLabel *m_lblTitle = nullptr;
    QLabel *m_lblLength = nullptr;
    QLabel *m_lblDescription = nullptr;
    QMediaPlayer *m_player = nullptr;
    QPointer<QNetworkReply> m_videoReply; // the video being played, fetched through the service
    QVideoWidget *m_video = nullptr;
};
