#pragma once

#include "online/ServiceReply.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>
#include <vector>

// The list logic of the online extras, without widgets: what the replies hold, how the Help
// menu's submenus are ordered and grouped, which banner messages and videos are new, and
// which server-supplied names and links may be fetched or opened.
namespace OnlineLists {

// Sample projects: records of title, file name and project kind.
struct SampleFile {
    QString title;
    QString fileName;
    int projectType = 0;
};
std::vector<SampleFile> sampleFiles(const ServiceReply &reply);

// One row of the samples submenu: a kind's heading (string-table key MOVIES, TVSHOWS or
// NOVELS) or a sample, whose tag is its index in the sorted list.
struct SampleMenuRow {
    bool isHeading = false;
    QString text;   // the heading key, or the title
    int tag = -1;
};
// Sorts samples by kind, then by title ignoring case, and lists them under their kind's
// heading; kinds other than 1 to 3 have none.
std::vector<SampleMenuRow> sampleMenuRows(std::vector<SampleFile> &samples);

// Advice entries, kept in the reply's order.
struct AdviceEntry {
    QString title;
    QString groupTitle;
    QString url;
};
std::vector<AdviceEntry> adviceEntries(const ServiceReply &reply);
// One item of the advice submenu: a lone entry, or a run of entries of one non-empty group.
struct AdviceMenuItem {
    QString groupTitle;          // empty for a lone entry
    std::vector<int> entries;    // indexes into the entry list
};
std::vector<AdviceMenuItem> adviceMenu(const std::vector<AdviceEntry> &entries);

// Banner message IDs.
struct BannerIds {
    QList<qint64> ids;   // newest first
    qint64 highest = 0;
};
// The stored IDs ("|"-joined) with the new ones put in front, each new one before the
// previous: stored 3|1 and new 5, 6, 7 give 7, 6, 5, 3, 1. Known IDs are not repeated;
// highest never goes down.
BannerIds mergeBannerIds(const QString &stored, const QList<qint64> &newIds, qint64 highest);
QString bannerIdsText(const QList<qint64> &ids);
QList<qint64> newBannerIds(const ServiceReply &reply);
// One banner message: the records of the message fetch, 8 "|" fields each.
struct BannerMessage {
    qint64 id = 0;
    QString date;   // the date part of the sent time
    QString title;
    QString message;
    QString sender;
    QString imageName;
    QString link;
};
// The messages of a fetch in the order of ids (IDs compared as integers: "07" is 7);
// records with fewer than 8 fields are skipped.
std::vector<BannerMessage> bannerMessages(const ServiceReply &reply, const QList<qint64> &ids);

// How-to videos: title, file name, video ID, then group, description, length, thumbnail.
struct HowToVideo {
    QString title;
    QString fileName;
    qint64 videoId = 0;
    QString groupTitle;
    QString description;
    QString length;
    QString thumbnail;
};
std::vector<HowToVideo> howToVideos(const ServiceReply &reply);
// The IDs as stored under QMKPreviousHowToVideos, and whether any is not in stored.
QString howToIdsText(const std::vector<HowToVideo> &videos);
bool hasNewHowToVideo(const QString &stored, const std::vector<HowToVideo> &videos);

// The video channel: whether a video is watched, and the rows of one side.
bool isWatched(const QString &watchedText, qint64 videoId);
QString markedWatched(const QString &watchedText, qint64 videoId);
struct ChannelRow {
    bool isGroup = false;
    QString groupTitle;
    int video = -1;   // index into the video list
};
// The rows of the new (watched false) or reruns side: the videos of that side in the
// service's order, a group row before each run of one non-empty group title.
std::vector<ChannelRow> channelRows(const std::vector<HowToVideo> &videos,
                                    const QString &watchedText, bool watched);

// Whether the service's version is newer than the running one. Parts are whole numbers;
// a missing part counts 0; a part that is no number means no update.
bool isNewerVersion(const QString &serviceVersion, const QString &runningVersion);

// base + "/" + folder + "/" + name, name percent-encoded as one path segment; none for an
// empty or refused base, and for a name that is empty, holds "/" or "\", is "." or "..",
// or holds a control character.
std::optional<QUrl> mediaUrl(const QString &base, const QString &folder, const QString &name);
// Only http and https links are ever opened.
bool isOpenableLink(const QUrl &url);
// The usage kind code of a project ("1" to "9") from its file and project type; empty for
// any other pair.
QString usageKindCode(int storyFileType, int projectType);

// A picture decoded with an allocation limit; a null image for anything else.
QImage decodePicture(const QByteArray &bytes);

} // namespace OnlineLists
