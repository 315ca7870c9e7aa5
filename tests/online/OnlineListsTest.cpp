#include "online/OnlineLists.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace OnlineLists;

TEST(OnlineLists, SamplesAreOrderedByKindThenTitleUnderTheirHeadings)
{
    const ServiceReply reply = ServiceReply::classify(
        "Success|Gamma^g.qmk^3|Beta^b.qmk^1|Delta^d.qmk^2|alpha^a.qmk^1|Zero^z.qmk^0|Four^f.qmk^4"
        "|Failure Road^r.qmk^2|broken^1");
    std::vector<SampleFile> samples = sampleFiles(reply);
    ASSERT_EQ(samples.size(), 7u);   // the two-field record is skipped
    QStringList shown;
    for (const SampleMenuRow &row : sampleMenuRows(samples))
        shown << (row.isHeading ? row.text : QStringLiteral("%1:%2").arg(row.tag).arg(row.text));
    EXPECT_EQ(shown, (QStringList{"0:Zero", "MOVIES", "1:alpha", "2:Beta", "TVSHOWS", "3:Delta",
                                  "4:Failure Road", "NOVELS", "5:Gamma", "6:Four"}));
    EXPECT_EQ(samples[5].fileName, "g.qmk");   // tags index the sorted list
}

TEST(OnlineLists, AdviceRunsOfOneGroupShareAnItem)
{
    const std::vector<AdviceEntry> entries = adviceEntries(ServiceReply::classify(
        "Success|A1^A^https://x/1^9|A2^A^https://x/2^1|B1^^https://x/3^1|A3^A^https://x/4^1|bad^A"));
    ASSERT_EQ(entries.size(), 4u);
    const auto menu = adviceMenu(entries);
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[0].groupTitle, "A");
    EXPECT_EQ(menu[0].entries, (std::vector<int>{0, 1}));   // reply order, sort order ignored
    EXPECT_TRUE(menu[1].groupTitle.isEmpty());
    EXPECT_EQ(menu[2].groupTitle, "A");                     // the same group after a gap
    EXPECT_EQ(menu[2].entries, (std::vector<int>{3}));
}

TEST(OnlineLists, BannerIdsPutNewMessagesFirst)
{
    const BannerIds merged = mergeBannerIds("3|1", {5, 6, 7}, 3);
    EXPECT_EQ(merged.ids, (QList<qint64>{7, 6, 5, 3, 1}));
    EXPECT_EQ(merged.highest, 7);
    EXPECT_EQ(bannerIdsText(merged.ids), "7|6|5|3|1");
    EXPECT_EQ(mergeBannerIds("3|1", {2}, 9).highest, 9);   // a lower ID keeps the highest
    EXPECT_EQ(bannerIdsText(mergeBannerIds("", {}, 0).ids), "");

    const ServiceReply fetch = ServiceReply::classify(
        "Success|7|03/03/2026 9:00:00 AM||Contest|Enter|Team|c.png|https://x/c"
        "^05|03/01/2026 9:00:00 AM||Webinar|Join|Team||^6|short|record");
    const auto messages = bannerMessages(fetch, {5, 7, 6});
    ASSERT_EQ(messages.size(), 2u);   // "07"-style IDs match, the short record is skipped
    EXPECT_EQ(messages[0].id, 5);
    EXPECT_EQ(messages[1].title, "Contest");
    EXPECT_EQ(messages[1].date, "03/03/2026");
}

TEST(OnlineLists, HowToVideosAreNewOnlyForUnknownIds)
{
    const auto videos = [](const char *ids) {
        QStringList records;
        for (const QString &id : QString::fromLatin1(ids).split(','))
            records << QStringLiteral("T%1^f%1.mp4^%1").arg(id);
        return howToVideos(ServiceReply::classify("Success|" + records.join('|')));
    };
    struct Case {
        const char *reply;
        bool alert;
        const char *stored;
    };
    const Case cases[] = {
        {"3,5", false, "3|5"}, {"3,5,8", true, "3|5|8"}, {"5,3", false, "5|3"}, {"3", false, "3"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply);
        const auto list = videos(c.reply);
        EXPECT_EQ(hasNewHowToVideo("3|5", list), c.alert);
        EXPECT_EQ(howToIdsText(list), c.stored);
    }
    const auto full = howToVideos(ServiceReply::classify("Success|T^f.mp4^4^G^About^1:00^t.png"));
    ASSERT_EQ(full.size(), 1u);
    EXPECT_EQ(full[0].groupTitle, "G");
}

TEST(OnlineLists, ChannelRowsGroupEachSideByRuns)
{
    const auto videos = howToVideos(ServiceReply::classify(
        "Success|A1^a1^1^A^^^|A2^a2^2^A^^^|B1^b1^3^B^^^|A3^a3^4^A^^^|N^n^5^^^^"));
    const auto describe = [&videos](const std::vector<ChannelRow> &rows) {
        QStringList shown;
        for (const ChannelRow &row : rows)
            shown << (row.isGroup ? "[" + row.groupTitle + "]" : videos[std::size_t(row.video)].title);
        return shown;
    };
    EXPECT_EQ(describe(channelRows(videos, "", false)),
              (QStringList{"[A]", "A1", "A2", "[B]", "B1", "[A]", "A3", "N"}));
    EXPECT_EQ(describe(channelRows(videos, "2|3", false)), (QStringList{"[A]", "A1", "A3", "N"}));
    EXPECT_EQ(describe(channelRows(videos, "2|3", true)), (QStringList{"[A]", "A2", "[B]", "B1"}));
    // A video without a group first on its side stands in row 0, and is a video.
    const auto reruns = channelRows(videos, "5", true);
    ASSERT_FALSE(reruns.empty());
    EXPECT_FALSE(reruns[0].isGroup);
    EXPECT_EQ(markedWatched("", 4), "4");
    EXPECT_EQ(markedWatched("4", 7), "4|7");
    EXPECT_EQ(markedWatched("4|7", 7), "4|7");
}

TEST(OnlineLists, VersionsAreComparedAsWholeNumbers)
{
    struct Case {
        const char *service;
        bool newer;
    };
    const Case cases[] = {{"4.0.1", true}, {"4.0.0", false}, {"3.9.9", false}, {"4.1", true},
                          {"4", false},     {"4.0.10", true}, {"4.x.0", false}, {"-3", false},
                          {"", false},      {"5.0.0beta", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.service);
        EXPECT_EQ(isNewerVersion(QString::fromLatin1(c.service), "4.0.0"), c.newer);
    }
    EXPECT_TRUE(isNewerVersion("4.2.10", "4.2.9"));
}

TEST(OnlineLists, ServerNamesAndLinksAreCheckedBeforeUse)
{
    const QString base = QStringLiteral("https://media.example.test");
    EXPECT_EQ(mediaUrl(base, "downloads", "Harbour Lights.qmk")->toString(QUrl::FullyEncoded),
              "https://media.example.test/downloads/Harbour%20Lights.qmk");
    EXPECT_EQ(mediaUrl(base, "downloads", "a?b#c%d")->toString(QUrl::FullyEncoded),
              "https://media.example.test/downloads/a%3Fb%23c%25d");
    for (const char *refused : {"", ".", "..", "../etc/passwd", "a/b", "a\\b", "a\nb", "a\x01"})
        EXPECT_FALSE(mediaUrl(base, "downloads", QString::fromLatin1(refused))) << refused;
    EXPECT_FALSE(mediaUrl("", "downloads", "a.qmk"));
    EXPECT_FALSE(mediaUrl("http://media.example.test", "downloads", "a.qmk"));

    EXPECT_TRUE(isOpenableLink(QUrl("https://x.test/a")));
    EXPECT_TRUE(isOpenableLink(QUrl("http://x.test/a")));
    for (const char *refused : {"file:///etc/passwd", "javascript:alert(1)", "smb://x/y", "x.test"})
        EXPECT_FALSE(isOpenableLink(QUrl(QString::fromLatin1(refused)))) << refused;
}

TEST(OnlineLists, PicturesBeyondTheAllocationLimitAreNotDecoded)
{
    const auto png = [](int side) {
        QImage image(side, side, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    };
    EXPECT_FALSE(decodePicture(png(64)).isNull());
    // A few kilobytes that decode to 36 MB: under Qt's own limit, over the banner's.
    EXPECT_TRUE(decodePicture(png(3000)).isNull());
    EXPECT_TRUE(decodePicture("not a picture").isNull());
}

TEST(OnlineLists, UsageKindCodesFollowTheProjectKind)
{
    const std::tuple<int, int, const char *> cases[] = {
        {1, 1, "1"}, {1, 2, "4"}, {1, 3, "2"}, {1, 4, "3"}, {2, 2, "8"}, {2, 4, "7"},
        {3, 3, "6"}, {3, 1, "5"}, {4, 7, "9"}, {2, 1, ""},  {0, 0, ""},
    };
    for (const auto &[fileType, projectType, code] : cases)
        EXPECT_EQ(usageKindCode(fileType, projectType), QLatin1String(code)) << fileType << projectType;
}
