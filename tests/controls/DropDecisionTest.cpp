/*
 * Checks how dragged data is read and how a drop is decided, without a window or a real drag. Mime
 * data is turned into contents, an owner that answers from tables is asked about them when the
 * drag enters, and the items delivered at the drop are compared with those expected. The owner
 * also records each question, so tests can show what was turned down without asking it. Accepted
 * files pass from the entering step to the dropping step, where the owner is asked again and may
 * change its answer.
 */
#include "controls/DragPayload.h"
#include "controls/DropDecision.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QMimeData>
#include <QUrl>

namespace {

using DropDecision::Delivery;
using DragPayload::Contents;

// An owner that answers from tables and records what it was asked.
struct TableValidator : DropDecision::Validator {
    QMap<QString, int> objects;
    QMap<QString, int> texts;
    QMap<QString, int> files;
    std::optional<int> imageAnswer;
    // Answers given at the drop in place of the tables, when set.
    QMap<QString, int> atDrop;
    QStringList asked;

    // Notes the question before answering, so refused items are recorded too. An item missing from
    // the table gives no answer at all, which differs from an entry holding None. Entries in
    // atDrop take precedence, but not while entering.
    std::optional<int> answer(const QMap<QString, int> &table, const QString &item, bool entering)
    {
        asked.append(item);
        if (!entering && atDrop.contains(item))
            return atDrop.value(item);
        if (!table.contains(item))
            return std::nullopt;
        return table.value(item);
    }
    std::optional<int> objectString(const QString &s, bool entering) override
    {
        return answer(objects, s, entering);
    }
    std::optional<int> textString(const QString &s, bool entering) override
    {
        return answer(texts, s, entering);
    }
    std::optional<int> file(const QString &path, bool entering) override
    {
        // Looks up the bare file name, because the temporary folder's path is not known when the
        // tables are written.
        return answer(files, QFileInfo(path).fileName(), entering);
    }
    std::optional<int> image(bool entering) override
    {
        asked.append(QStringLiteral("image"));
        return imageAnswer;
    }
};

Contents ourStrings(const QStringList &strings, QPoint hotSpot = {})
{
    // Goes through real mime data, so the tests get strings marked and read as in a drag between
    // our own views. The mime data is deleted on return, and the contents are used after that.
    std::unique_ptr<QMimeData> data(DragPayload::mimeDataForStrings(strings, hotSpot));
    return DragPayload::read(data.get());
}

// Creates an empty file and returns its path; the QFile closes it when it goes out of scope. The
// file must really exist, since missing ones are turned down.
QString touch(const TempFolder &folder, const QString &name)
{
    QFile file(folder.path(name));
    file.open(QIODevice::WriteOnly);
    return file.fileName();
}

} // namespace

TEST(DragPayload, OurStringsAndForeignText)
{
    const Contents ours = ourStrings({QStringLiteral("BoardEntity:abc"), QStringLiteral("plain")},
                                     QPoint(4, 7));
    ASSERT_EQ(ours.strings.size(), 2u);
    EXPECT_EQ(ours.strings[0], (DragPayload::DraggedString{QStringLiteral("BoardEntity:abc"), true}));
    EXPECT_EQ(ours.strings[1], (DragPayload::DraggedString{QStringLiteral("plain"), false}));
    EXPECT_EQ(ours.hotSpot, QPoint(4, 7));
    // A string of ours is also offered as plain text, so programs that do not know our format can
    // take it.
    std::unique_ptr<QMimeData> data(DragPayload::mimeDataForStrings({QStringLiteral("a:b")}));
    EXPECT_EQ(data->text(), QStringLiteral("a:b"));

    // Text of another program that looks like an object string stays plain text.
    QMimeData foreign;
    foreign.setText(QStringLiteral("Character:1b4e28ba-2fa1-11d2-883f-0016d3cca427"));
    const Contents contents = DragPayload::read(&foreign);
    ASSERT_EQ(contents.strings.size(), 1u);
    EXPECT_FALSE(contents.strings[0].isObject);
    EXPECT_FALSE(DragPayload::isOurs(&foreign));

    QMimeData files;
    // The web address is dropped from the result, because only URLs of local files have a path to
    // hand on.
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt")),
                   QUrl(QStringLiteral("https://example.invalid/x"))});
    EXPECT_EQ(DragPayload::read(&files).files, QStringList{QStringLiteral("/tmp/a.txt")});
}

TEST(DropDecision, Files)
{
    TempFolder folder;
    const QString notes = touch(folder, QStringLiteral("notes.txt"));
    const QString lowerApp = touch(folder, QStringLiteral("tool.app"));
    const QString upperApp = touch(folder, QStringLiteral("tool.APP"));
    QDir(folder.root()).mkdir(QStringLiteral("folder.txt"));
    const QString directory = folder.path(QStringLiteral("folder.txt"));
    const QString missing = folder.path(QStringLiteral("missing.txt"));

    TableValidator owner;
    // The owner would accept all five names, so any refusal below comes from the decision code and
    // not from the tables.
    owner.files = {{QStringLiteral("notes.txt"), DropDecision::Copy},
                   {QStringLiteral("tool.APP"), DropDecision::Copy},
                   {QStringLiteral("tool.app"), DropDecision::Copy},
                   {QStringLiteral("folder.txt"), DropDecision::Copy},
                   {QStringLiteral("missing.txt"), DropDecision::Copy}};

    Contents contents;
    contents.files = {notes, lowerApp, directory, missing, upperApp};
    const DropDecision::Entering entering = DropDecision::entering(contents, owner);
    EXPECT_EQ(entering.operation, DropDecision::Copy);
    EXPECT_EQ(entering.acceptedFiles, (QStringList{notes, upperApp}));
    // The bundle, the directory and the missing file are sorted out before the owner is asked. The
    // ending is compared by case: tool.app is refused, tool.APP passes.
    EXPECT_EQ(owner.asked, (QStringList{QStringLiteral("notes.txt"), QStringLiteral("tool.APP")}));
    // Three of five files were refused, yet there is no message: one accepted file is enough to go
    // without it.
    EXPECT_TRUE(entering.alertKey.isEmpty());

    const auto delivered =
        DropDecision::dropping(contents, entering.acceptedFiles, owner, QPointF(5, 6));
    EXPECT_EQ(delivered, (std::vector<Delivery>{{Delivery::Kind::File, notes, {5, 6}},
                                                {Delivery::Kind::File, upperApp, {5, 6}}}));

    // Six files: refused with a message before any is looked at.
    owner.asked.clear();
    // The same allowed file six times: the limit counts entries, so duplicates count in full.
    contents.files = QStringList(6, notes);
    const DropDecision::Entering six = DropDecision::entering(contents, owner);
    EXPECT_EQ(six.operation, DropDecision::None);
    EXPECT_EQ(six.alertKey, QStringLiteral("MAXIMUMOFFIVEFILES"));
    EXPECT_TRUE(owner.asked.isEmpty());

    // None allowed.
    contents.files = {lowerApp, directory};
    const DropDecision::Entering none = DropDecision::entering(contents, owner);
    EXPECT_EQ(none.operation, DropDecision::None);
    EXPECT_EQ(none.alertKey, QStringLiteral("NONEOFTHEFILETYPESWEREALLOWED"));
}

TEST(DropDecision, FirstKindPresentDecidesAlone)
{
    TableValidator owner;
    // Link differs from the image's Copy, so the result shows which kind was decided on.
    owner.objects = {{QStringLiteral("Note:1"), DropDecision::Link}};
    owner.imageAnswer = DropDecision::Copy;
    Contents contents = ourStrings({QStringLiteral("Note:1")});
    contents.hasImage = true;
    EXPECT_EQ(DropDecision::entering(contents, owner).operation, DropDecision::Copy);
    EXPECT_EQ(owner.asked, QStringList{QStringLiteral("image")});

    TempFolder folder;
    // The owner has no entry for this file. The answer is None although the image would still be
    // accepted, so a refused kind does not fall back to the next one.
    contents.files = {touch(folder, QStringLiteral("a.txt"))};
    owner.asked.clear();
    EXPECT_EQ(DropDecision::entering(contents, owner).operation, DropDecision::None);
    EXPECT_EQ(owner.asked, QStringList{QStringLiteral("a.txt")});
}

TEST(DropDecision, Strings)
{
    struct Case {
        const char *name;
        Contents contents;
        int entering;
        std::vector<Delivery> delivered;
    };
    const QString entity = QStringLiteral("BoardEntity:5f0c");
    const QString refused = QStringLiteral("Beat:77");
    const QString sentence = QStringLiteral("A sentence");
    const QString colonText = QStringLiteral("Note: call back");
    QMimeData foreign;
    foreign.setText(QStringLiteral("Note:1"));
    const QPointF drop(50, 40);
    const QPointF origin(46, 33);        // the drop less the grab offset (4, 7)
    // Strings with a grab offset are delivered at 50 - 4 = 46 and 40 - 7 = 33, the others at the
    // drop point itself. A refused string does not undo an accepted one; when Move and then Copy
    // are accepted, the operation is Copy and both strings are delivered.
    const Case cases[] = {
        {"object string", ourStrings({entity}, {4, 7}), DropDecision::Move,
         {{Delivery::Kind::ObjectString, entity, origin}}},
        {"sentence of ours", ourStrings({sentence}, {4, 7}), DropDecision::Copy,
         {{Delivery::Kind::TextString, sentence, origin}}},
        {"our text with a colon is an object string", ourStrings({colonText}), DropDecision::None,
         {}},
        {"foreign text is never an object", DragPayload::read(&foreign), DropDecision::Copy,
         {{Delivery::Kind::TextString, QStringLiteral("Note:1"), drop}}},
        {"accepted then refused", ourStrings({entity, refused}), DropDecision::Move,
         {{Delivery::Kind::ObjectString, entity, drop}}},
        {"refused then accepted", ourStrings({refused, entity, sentence}), DropDecision::Copy,
         {{Delivery::Kind::ObjectString, entity, drop}, {Delivery::Kind::TextString, sentence, drop}}},
        {"none accepted", ourStrings({refused, colonText}), DropDecision::None, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new owner for each case, so no recorded question or table entry carries over.
        TableValidator owner;
        owner.objects = {{entity, DropDecision::Move}, {refused, DropDecision::None}};
        owner.texts = {{sentence, DropDecision::Copy}, {QStringLiteral("Note:1"), DropDecision::Copy}};
        EXPECT_EQ(DropDecision::entering(c.contents, owner).operation, c.entering);
        EXPECT_EQ(DropDecision::dropping(c.contents, {}, owner, drop), c.delivered);
    }
}

TEST(DropDecision, ARefusalAtTheDropSkipsOnlyThatItem)
{
    const QString first = QStringLiteral("Character:1");
    const QString second = QStringLiteral("Character:2");
    const QString third = QStringLiteral("Character:3");
    TableValidator owner;
    owner.objects = {{first, DropDecision::Move}, {second, DropDecision::Move},
                     {third, DropDecision::Move}};
    const Contents strings = ourStrings({first, second, third});
    EXPECT_EQ(DropDecision::entering(strings, owner).operation, DropDecision::Move);
    // Set after entering, so all three were accepted first and only the second meets a different
    // answer at the drop.
    owner.atDrop = {{second, DropDecision::None}};
    EXPECT_EQ(DropDecision::dropping(strings, {}, owner, {}),
              (std::vector<Delivery>{{Delivery::Kind::ObjectString, first, {}},
                                     {Delivery::Kind::ObjectString, third, {}}}));

    TempFolder folder;
    Contents files;
    files.files = {touch(folder, QStringLiteral("a.txt")), touch(folder, QStringLiteral("b.txt"))};
    owner.files = {{QStringLiteral("a.txt"), DropDecision::Copy},
                   {QStringLiteral("b.txt"), DropDecision::Copy}};
    const DropDecision::Entering entering = DropDecision::entering(files, owner);
    // Both files were accepted on entering, so the missing delivery below can only come from the
    // question asked at the drop.
    ASSERT_EQ(entering.acceptedFiles, files.files);
    // Replaces the whole map, which also removes the refusal left from the strings above.
    owner.atDrop = {{QStringLiteral("a.txt"), DropDecision::None}};
    EXPECT_EQ(DropDecision::dropping(files, entering.acceptedFiles, owner, QPointF(3, 4)),
              (std::vector<Delivery>{{Delivery::Kind::File, files.files[1], {3, 4}}}));
}
