/*
 * Converts service replies into typed lists, arranges those lists as menu and channel rows, and
 * vets versions, links and pictures. Rows refer to their entries by index, so the list they were
 * built from must keep its order and length while they are in use. Sets of ids are kept as text
 * joined by "|", read by idsOf and written by bannerIdsText and markedWatched. No function holds
 * state; callers pass the stored text in and keep what comes back.
 */
#include "OnlineLists.h"

#include "online/ServiceEndpoint.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <array>

namespace OnlineLists {

namespace {

// The largest picture a banner message may decode to, in megabytes.
constexpr int kPictureAllocationLimitMegabytes = 16;

const char *const kKindHeadings[] = {"MOVIES", "TVSHOWS", "NOVELS"};

// Skips whatever is not a number and keeps order and duplicates: "12| 7|x" gives 12 and 7.
QList<qint64> idsOf(const QString &text)
{
    QList<qint64> ids;
    for (const QString &part : text.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (ok)
            ids << id;
    }
    return ids;
}

} // namespace

std::vector<SampleFile> sampleFiles(const ServiceReply &reply)
{
    std::vector<SampleFile> samples;
    // An unreadable project type becomes 0, which sampleMenuRows sorts to the front without a
    // heading.
    for (const QStringList &record : reply.records(3))
        samples.push_back({record[0], record[1], record[2].toInt()});
    return samples;
}

// Sorts the caller's vector in place, because the row indices refer to the sorted order. Types 2,
// 1, 2 give the heading MOVIES, one sample, the heading TVSHOWS, then two samples.
std::vector<SampleMenuRow> sampleMenuRows(std::vector<SampleFile> &samples)
{
    std::stable_sort(samples.begin(), samples.end(), [](const SampleFile &a, const SampleFile &b) {
        if (a.projectType != b.projectType)
            return a.projectType < b.projectType;
        return a.title.compare(b.title, Qt::CaseInsensitive) < 0;
    });
    std::vector<SampleMenuRow> rows;
    int heading = 0;
    for (int i = 0; i < int(samples.size()); ++i) {
        const int kind = samples[i].projectType;
        // The range test also protects the lookup in kKindHeadings, which has entries for 1 to 3
        // only.
        if (kind >= 1 && kind <= 3 && kind != heading) {
            heading = kind;
            rows.push_back({true, QString::fromLatin1(kKindHeadings[kind - 1]), -1});
        }
        rows.push_back({false, samples[i].title, i});
    }
    return rows;
}

std::vector<AdviceEntry> adviceEntries(const ServiceReply &reply)
{
    std::vector<AdviceEntry> entries;
    for (const QStringList &record : reply.records(4))
        entries.push_back({record[0], record[1], record[2]});
    return entries;
}

// Merges neighbours only. The groups A, A, blank, A become three items holding entries 0 and 1,
// entry 2, and entry 3; entries without a group are never joined.
std::vector<AdviceMenuItem> adviceMenu(const std::vector<AdviceEntry> &entries)
{
    std::vector<AdviceMenuItem> items;
    for (int i = 0; i < int(entries.size()); ++i) {
        const QString &group = entries[i].groupTitle;
        if (!group.isEmpty() && !items.empty() && items.back().groupTitle == group) {
            items.back().entries.push_back(i);
            continue;
        }
        items.push_back({group, {i}});
    }
    return items;
}

// Each unknown id goes to the front, so the last new one leads. Stored "5|3" with new ids 7 and 9
// and highest 5 gives 9, 7, 5, 3 and highest 9.
BannerIds mergeBannerIds(const QString &stored, const QList<qint64> &newIds, qint64 highest)
{
    BannerIds result{idsOf(stored), highest};
    for (qint64 id : newIds) {
        if (!result.ids.contains(id))
            result.ids.prepend(id);
        // Outside the test above, so an id that is already stored can raise the mark too; it is
        // never lowered.
        result.highest = std::max(result.highest, id);
    }
    return result;
}

QString bannerIdsText(const QList<qint64> &ids)
{
    QStringList parts;
    for (qint64 id : ids)
        parts << QString::number(id);
    return parts.join(QLatin1Char('|'));
}

QList<qint64> newBannerIds(const ServiceReply &reply)
{
    QList<qint64> ids;
    if (!reply.isSuccess())
        return ids;
    // Starts at 1 because field 0 is the status word.
    for (qsizetype i = 1; i < reply.fieldCount(); ++i) {
        bool ok = false;
        const qint64 id = reply.field(i).toLongLong(&ok);
        if (ok)
            ids << id;
    }
    return ids;
}

std::vector<BannerMessage> bannerMessages(const ServiceReply &reply, const QList<qint64> &ids)
{
    std::vector<BannerMessage> found;
    const QString &text = reply.text();
    if (!text.startsWith(QLatin1String("Success|")))
        return {};
    // The 8 is the length of "Success|"; records are separated by "^" and their fields by "|".
    for (const QString &record : text.mid(8).split(QLatin1Char('^'), Qt::SkipEmptyParts)) {
        const QStringList f = record.split(QLatin1Char('|'));
        // Field 7 is the last one read below, so a shorter record is dropped whole.
        if (f.size() < 8)
            continue;
        bool ok = false;
        const qint64 id = f[0].trimmed().toLongLong(&ok);
        // From field 1 only the part before the first blank is kept.
        if (ok)
            found.push_back({id, f[1].section(QLatin1Char(' '), 0, 0), f[3], f[4], f[5], f[6], f[7]});
    }
    std::vector<BannerMessage> ordered;
    // The result follows the order of ids, not that of the reply. Ids without a message are left
    // out, and if an id came twice the first record wins.
    for (qint64 id : ids) {
        const auto message = std::find_if(found.begin(), found.end(),
                                          [id](const BannerMessage &m) { return m.id == id; });
        if (message != found.end())
            ordered.push_back(*message);
    }
    return ordered;
}

std::vector<HowToVideo> howToVideos(const ServiceReply &reply)
{
    std::vector<HowToVideo> videos;
    for (const QStringList &r : reply.records(3)) {
        HowToVideo video{r[0], r[1], r[2].toLongLong(), {}, {}, {}, {}};
        // The extra fields are optional one by one: value gives an empty text past the end, so a
        // record of four fields still yields its group.
        if (r.size() > 3) {
            video.groupTitle = r.value(3);
            video.description = r.value(4);
            video.length = r.value(5);
            video.thumbnail = r.value(6);
        }
        videos.push_back(video);
    }
    return videos;
}

QString howToIdsText(const std::vector<HowToVideo> &videos)
{
    QList<qint64> ids;
    for (const HowToVideo &video : videos)
        ids << video.videoId;
    return bannerIdsText(ids);
}

// False for an empty list, and true for any video when nothing is stored yet.
bool hasNewHowToVideo(const QString &stored, const std::vector<HowToVideo> &videos)
{
    const QList<qint64> known = idsOf(stored);
    return std::any_of(videos.begin(), videos.end(),
                       [&known](const HowToVideo &v) { return !known.contains(v.videoId); });
}

bool isWatched(const QString &watchedText, qint64 videoId)
{
    return idsOf(watchedText).contains(videoId);
}

// Appends to the text as it stands, without rewriting it: "4|9" and 12 give "4|9|12", while 9
// leaves it unchanged.
QString markedWatched(const QString &watchedText, qint64 videoId)
{
    if (isWatched(watchedText, videoId))
        return watchedText;
    const QString id = QString::number(videoId);
    return watchedText.isEmpty() ? id : watchedText + QLatin1Char('|') + id;
}

std::vector<ChannelRow> channelRows(const std::vector<HowToVideo> &videos,
                                    const QString &watchedText, bool watched)
{
    std::vector<ChannelRow> rows;
    QString group;
    for (int i = 0; i < int(videos.size()); ++i) {
        if (isWatched(watchedText, videos[i].videoId) != watched)
            continue;
        if (!videos[i].groupTitle.isEmpty() && videos[i].groupTitle != group)
            rows.push_back({true, videos[i].groupTitle, -1});
        // Updated only for videos that are shown, so a hidden one of another group does not cause
        // a repeated heading. A shown video without a group does reset it, and the next group gets
        // its heading again.
        group = videos[i].groupTitle;
        rows.push_back({false, {}, i});
    }
    return rows;
}

// Compares numbers, not text, so "2.10" is newer than "2.9". Missing parts count as 0, parts after
// the third are ignored, and a version that cannot be read on either side gives false.
bool isNewerVersion(const QString &serviceVersion, const QString &runningVersion)
{
    const auto parts = [](const QString &text) -> std::optional<std::array<qint64, 3>> {
        std::array<qint64, 3> numbers{0, 0, 0};
        const QStringList split = text.trimmed().split(QLatin1Char('.'));
        for (int i = 0; i < 3 && i < split.size(); ++i) {
            bool ok = false;
            numbers[i] = split[i].toLongLong(&ok);
            // toLongLong accepts a leading "+", so that is refused separately.
            if (!ok || numbers[i] < 0 || split[i].startsWith(QLatin1Char('+')))
                return std::nullopt;
        }
        return numbers;
    };
    const auto service = parts(serviceVersion);
    const auto running = parts(runningVersion);
    return service && running && *service > *running;
}

std::optional<QUrl> mediaUrl(const QString &base, const QString &folder, const QString &name)
{
    // The name must be a single path segment; a separator or ".." could lead out of the folder.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return std::nullopt;
    if (std::any_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return std::nullopt;
    QString root = base.trimmed();
    while (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    // Encoding keeps "?" and "#" inside the path: "a?b.png" becomes "a%3Fb.png" instead of
    // starting a query.
    const QUrl url(root + QLatin1Char('/') + folder + QLatin1Char('/')
                       + QString::fromLatin1(QUrl::toPercentEncoding(name)),
                   QUrl::StrictMode);
    if (root.isEmpty() || !ServiceAddresses::isAllowedUrl(url))
        return std::nullopt;
    return url;
}

bool isOpenableLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

QString usageKindCode(int storyFileType, int projectType)
{
    struct Kind {
        int fileType;
        int projectType;   // 0: any
        const char *code;
    };
    static constexpr Kind kinds[] = {
        {1, 1, "1"}, {1, 2, "4"}, {1, 3, "2"}, {1, 4, "3"}, {2, 2, "8"},
        {2, 4, "7"}, {3, 3, "6"}, {3, 1, "5"}, {4, 0, "9"},
    };
    // The first matching row wins. File type 1 with project type 3 gives "2", file type 4 gives
    // "9" for any project type, and 2 with 1 matches nothing and gives an empty text.
    for (const Kind &kind : kinds) {
        if (kind.fileType == storyFileType && (kind.projectType == 0 || kind.projectType == projectType))
            return QString::fromLatin1(kind.code);
    }
    return {};
}

QImage decodePicture(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    // Has to precede read. The limit applies to the decoded size, so a small file that unpacks to
    // more is refused, and read then returns a null image, as it does for bytes it cannot decode.
    reader.setAllocationLimit(kPictureAllocationLimitMegabytes);
    return reader.read();
}

} // namespace OnlineLists
