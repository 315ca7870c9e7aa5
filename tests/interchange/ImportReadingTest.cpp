/*
 * Feeds literal XML to the script reader and checks what ImportReading makes of it: the result
 * shown to the user and the list of pages. Those tests call main() directly, so reading and
 * reporting happen on the test's own thread. The PendingOperations tests hand the reader to a
 * worker instead, where a delegate with a gate holds it. Their order is fixed: add the operation,
 * wait for its first report, open the gate, then wait for the end.
 */
#include "interchange/ImportReading.h"
#include "interchange/PendingOperations.h"
#include "interchange/XMLParsedScript.h"

#include "TestSupport.h"

#include <QThread>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

using namespace Qt::StringLiterals;

namespace {

// Places rest after Content but still inside the root, which is where the lockedPages case needs
// its LockedPages element.
QByteArray fdx(const QByteArray &content, const QByteArray &rest = {})
{
    return "<FinalDraft DocumentType=\"Script\" Version=\"1\"><Content>" + content + "</Content>"
           + rest + "</FinalDraft>";
}

InterchangeResult outcomeOf(const QByteArray &bytes)
{
    XMLParsedScript script(bytes, true);
    // Starts as a failure, so a reader that ends without a final report counts as failed and not
    // as read.
    qint64 code = XMLParsedScript::kParseFailed;
    struct Delegate : XMLParsedScriptDelegate {
        // A local struct cannot use the variables of the function around it, so the code is handed
        // out through a pointer.
        qint64 *code;
        void scriptIsReadingTheFile(XMLParsedScript &) override {}
        void scriptWillParseScene(XMLParsedScript &, const QString &) override {}
        void scriptDidFinishWithCode(XMLParsedScript &, qint64 c) override { *code = c; }
    } delegate;
    delegate.code = &code;
    script.setDelegate(&delegate);
    script.main();
    return ImportReading::outcome(script, code);
}

TEST(ImportReading, TellsWhatTheUserIsShown)
{
    const QByteArray heading = "<Paragraph Type=\"Scene Heading\"><SceneProperties Page=\"3\"/>"
                               "<Text>INT. A</Text></Paragraph>";
    struct Case {
        const char *name;
        QByteArray bytes;
        bool ok;
        const char *key;
    };
    // A heading number alone gives no pages: the numbered case is refused without LockedPages and
    // passes once they are there. A scene page of 99999999 is treated like having no pages, while
    // page 3 is accepted.
    const Case cases[] = {
        {"notXML", "words", false, "UNABLETOREADTHEFILE"},
        {"notFinalDraft", "<html/>", false, "UNABLETOREADTHEFILE"},
        {"documentType", "<!DOCTYPE FinalDraft>" + fdx(heading), false,
         "FINALDRAFTFILEHASDOCUMENTTYPE"},
        {"numberedWithoutLockedPages",
         fdx("<Paragraph Type=\"Scene Heading\" Number=\"1\"><Text>A</Text></Paragraph>"), false,
         "MUSTHAVEPAGENUMBERS"},
        {"noPagesAtAll", fdx("<Paragraph Type=\"Scene Heading\"><Text>A</Text></Paragraph>"), false,
         "MUSTHAVEPAGENUMBERS"},
        {"absurdScenePage",
         fdx("<Paragraph Type=\"Scene Heading\"><SceneProperties Page=\"99999999\"/><Text>A</Text>"
             "</Paragraph>"),
         false, "MUSTHAVEPAGENUMBERS"},
        {"scenePages", fdx(heading), true, ""},
        {"lockedPages",
         fdx("<Paragraph Type=\"Scene Heading\" Number=\"1\"><Text>A</Text></Paragraph>",
             "<LockedPages><LockedPage PageNumber=\"1\" Position=\"0\"/></LockedPages>"),
         true, ""},
    };
    for (const Case &c : cases) {
        const InterchangeResult result = outcomeOf(c.bytes);
        EXPECT_EQ(result.ok, c.ok) << c.name;
        if (!c.ok) {
            EXPECT_EQ(result.messageKey, QString::fromLatin1(c.key)) << c.name;
        }
    }
}

TEST(ImportReading, PagesOfAScriptWithoutLockedPagesRunToItsLastScenePage)
{
    XMLParsedScript script(
        fdx("<Paragraph Type=\"Scene Heading\"><SceneProperties Page=\"2\"/><Text>A</Text></Paragraph>"
            "<Paragraph Type=\"Scene Heading\"><SceneProperties Page=\"4\"/><Text>B</Text></Paragraph>"),
        true);
    script.main();
    // The scenes stand on pages 2 and 4, yet the list starts at 1 and fills in 3: it is a run of
    // pages and not the set of pages used.
    EXPECT_EQ(ImportReading::pages(script), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
}

TEST(ImportReading, OnlyTheYesButtonIsYes)
{
    EXPECT_TRUE(ImportQuestions::isYesButton(2));
    EXPECT_FALSE(ImportQuestions::isYesButton(1));
    EXPECT_FALSE(ImportQuestions::isYesButton(0));     // closed without a button
    EXPECT_FALSE(ImportQuestions::isYesButton(3));
}

// A delegate that holds the reader in its first report until released.
class GatedDelegate : public XMLParsedScriptDelegate
{
public:
    // Runs on the reader's thread. The wait gives up the mutex while it sleeps, so the test can
    // still call the methods below; since it checks m_open first, a gate opened earlier lets the
    // reader straight through.
    void scriptIsReadingTheFile(XMLParsedScript &) override
    {
        std::unique_lock lock(m_mutex);
        m_thread = QThread::currentThread();
        m_started = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_open; });
    }
    void scriptWillParseScene(XMLParsedScript &, const QString &) override {}
    void scriptDidFinishWithCode(XMLParsedScript &, qint64 code) override
    {
        std::lock_guard lock(m_mutex);
        m_codes.push_back(code);
    }
    void waitUntilStarted()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_started; });
    }
    void open()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    QThread *thread()
    {
        std::lock_guard lock(m_mutex);
        return m_thread;
    }
    std::vector<qint64> codes()
    {
        std::lock_guard lock(m_mutex);
        return m_codes;
    }

private:
    // Guards the flags, the thread and the codes below, which the worker and the test thread
    // share.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_started = false;
    bool m_open = false;
    QThread *m_thread = nullptr;
    std::vector<qint64> m_codes;
};

TEST(PendingOperations, RunsOneReaderPerKeyOnTheWorker)
{
    PendingOperations pending;
    GatedDelegate delegate;
    auto reader = std::make_shared<XMLParsedScript>(QByteArray("not xml"), true);
    reader->setDelegate(&delegate);
    // Stops the test on failure: with no reader running, waitUntilStarted() would block for good.
    ASSERT_TRUE(pending.addOperation(PendingOperations::kParseFinalDraftXML, reader));
    delegate.waitUntilStarted();

    // A second import while the first is read starts nothing.
    auto second = std::make_shared<XMLParsedScript>(QByteArray("<x/>"), true);
    EXPECT_FALSE(pending.addOperation(PendingOperations::kParseFinalDraftXML, second));
    EXPECT_EQ(pending.operation(PendingOperations::kParseFinalDraftXML), reader);

    // Must come before waitForDone(): the reader is still asleep at the gate and could not end.
    delegate.open();
    pending.operationQueue().waitForDone();
    EXPECT_NE(delegate.thread(), QThread::currentThread());
    EXPECT_EQ(delegate.codes(), std::vector<qint64>{XMLParsedScript::kParseFailed});

    pending.finishOperation(PendingOperations::kParseFinalDraftXML);
    EXPECT_FALSE(pending.contains(PendingOperations::kParseFinalDraftXML));
    EXPECT_TRUE(pending.addOperation(PendingOperations::kParseFinalDraftXML, second));
    pending.operationQueue().waitForDone();
}

TEST(PendingOperations, TheOwnerHearsOnTheMainThreadAfterTheFinalReport)
{
    PendingOperations pending;
    GatedDelegate delegate;
    auto reader = std::make_shared<XMLParsedScript>(QByteArray("not xml"), true);
    reader->setDelegate(&delegate);
    QObject owner;
    std::vector<qint64> codesWhenHeard;
    QThread *heardOn = nullptr;
    // The codes are copied inside the callback, so the check below proves that the final report
    // had come before it. The owner is a QObject made on this thread and belongs to it, which is
    // where the callback is expected.
    ASSERT_TRUE(pending.addOperation(PendingOperations::kParseFinalDraftXML, reader, &owner, [&] {
        heardOn = QThread::currentThread();
        codesWhenHeard = delegate.codes();
    }));
    delegate.waitUntilStarted();
    delegate.open();
    // heardOn doubles as the sign that the callback ran. waitForDone() would not do here, as it
    // blocks the thread on which the callback has to run.
    ASSERT_TRUE(spinUntil([&] { return heardOn != nullptr; }));
    EXPECT_EQ(heardOn, QThread::currentThread());
    EXPECT_EQ(codesWhenHeard, std::vector<qint64>{XMLParsedScript::kParseFailed});
    // The key stays until the owner finishes it.
    EXPECT_TRUE(pending.contains(PendingOperations::kParseFinalDraftXML));
}

} // namespace
