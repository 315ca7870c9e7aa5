/*
 * Fetches a page or an RTF document through the service client and shows it in one of two browser
 * views, hiding the other. showURL and showRTF each hand fetch() a callback that reads the
 * finished reply and answers whether its content could be shown. The running reply is kept in
 * m_reply, so a new request first aborts the one before it. The bool they return tells just
 * whether a fetch began; its outcome arrives later through loaded. plainTextOfRtf needs no window
 * and turns the bytes into text in one pass.
 */
#include "WebWindowController.h"

#include "controls/QtColor.h"
#include "core/ColorText.h"
#include "online/OnlineLists.h"
#include "online/ServiceClient.h"
#include "platform/LogSink.h"

#include <QNetworkReply>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

// Ten minutes, since 600000 ms / 1000 / 60 = 10.
constexpr int kFetchTimeoutMilliseconds = 600000;

// A text browser that loads nothing a page names: a fetched page must not read files of this
// machine nor reach further addresses by its pictures or style sheets.
class SealedBrowser final : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int, const QUrl &) override { return {}; }
};

// The destinations of an RTF group whose text is not the document's.
bool skipsGroup(const QByteArray &word)
{
    // Without this list the contents of such groups, for example the hex digits of a picture or
    // the names in a font table, would land in the text. Names are compared whole and
    // case-sensitively.
    static const QByteArrayList kSkipped{"fonttbl", "colortbl", "stylesheet", "info",
                                         "pict",    "header",   "footer",     "listtable",
                                         "listoverridetable"};
    return kSkipped.contains(word);
}

} // namespace

WebWindowController::WebWindowController(ServiceClient &service, QWidget *parent)
    : QWidget(parent, Qt::Window), m_service(service)
{
    setObjectName(QStringLiteral("WebWindowController"));
    // No document name is ever shown in the title.
    setWindowTitle(QString());
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window,
                    QtColor::fromRgba(ColorText::colorFromColorString(QStringLiteral("254|250|201|255"))));
    setPalette(ground);
    resize(800, 600);
    m_page = new SealedBrowser(this);
    m_page->setObjectName(QStringLiteral("wvPage"));
    m_document = new SealedBrowser(this);
    m_document->setObjectName(QStringLiteral("tvDocument"));
    // One view is visible at a time: the page at first, then whichever the last successful
    // callback showed.
    m_document->hide();
    for (QTextBrowser *view : {m_page, m_document}) {
        // Keeps the view from following a clicked link itself; anchorClicked is still emitted, and
        // the link goes to the opener if one is set and the address passes the same test as a
        // fetched one.
        view->setOpenLinks(false);
        connect(view, &QTextBrowser::anchorClicked, this, [this](const QUrl &link) {
            if (m_openLink && OnlineLists::isOpenableLink(link))
                m_openLink(link);
        });
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);
    layout->addWidget(m_document);
}

WebWindowController::~WebWindowController()
{
    // Done in the destructor's body, while the members that the finished handler uses still exist.
    if (m_reply)
        m_reply->abort();
}

bool WebWindowController::fetch(const QUrl &address, std::function<bool(QNetworkReply *)> show)
{
    if (m_reply)
        m_reply->abort();
    // An address that is not openable never reaches the service; it ends as a null reply, just
    // like a request the service client turns down.
    QNetworkReply *reply =
        OnlineLists::isOpenableLink(address) ? m_service.get(address, kFetchTimeoutMilliseconds) : nullptr;
    if (!reply) {
        logLine("Error: %s", qPrintable(QStringLiteral("the web window refused %1").arg(address.toString())));
        return false;
    }
    // Ties the reply to the window's lifetime; a reply that finishes earlier is deleted by its
    // handler.
    reply->setParent(this);
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply, show = std::move(show)] {
        reply->deleteLater();
        if (reply->error() == QNetworkReply::OperationCanceledError && m_reply != reply)
            return;     // replaced by a later fetch
        m_reply = nullptr;
        // The callback runs only for a reply without a network error, so it can read the body
        // straight away.
        const bool shown = reply->error() == QNetworkReply::NoError && show(reply);
        if (!shown)
            logLine("Error: %s", qPrintable(QStringLiteral("the web window could not show %1: %2")
                                                .arg(reply->url().toString(), reply->errorString())));
        emit loaded(shown);
    });
    return true;
}

bool WebWindowController::showURL(const QUrl &address, const QString &title)
{
    // Set before the fetch, so the new title stays even when the address is refused or the load
    // fails.
    setWindowTitle(title);
    return fetch(address, [this](QNetworkReply *reply) {
        const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
        const QString body = QString::fromUtf8(reply->readAll());
        // Compared by prefix because the header may carry parameters, as in "text/html;
        // charset=utf-8". An answer without a type is taken as HTML.
        if (type.startsWith(QLatin1String("text/plain")))
            m_page->setPlainText(body);
        else if (type.isEmpty() || type.startsWith(QLatin1String("text/html")))
            m_page->setHtml(body);
        else
            return false;      // an installer or other file is not shown as a page
        m_document->hide();
        m_page->show();
        return true;
    });
}

bool WebWindowController::showRTF(const QUrl &address)
{
    return fetch(address, [this](QNetworkReply *reply) {
        const std::optional<QString> text = plainTextOfRtf(reply->readAll());
        // Returning before either view is touched keeps the earlier content on screen.
        if (!text)
            return false;
        m_document->setPlainText(*text);
        m_page->hide();
        m_document->show();
        return true;
    });
}

// Walks the bytes once, tracking brace depth and what to leave out. For example "{\rtf1 Hi\par}"
// gives "Hi" and a line break: \rtf1 takes the space after it and adds nothing, and \par adds the
// break.
std::optional<QString> WebWindowController::plainTextOfRtf(const QByteArray &rtf)
{
    if (!rtf.startsWith("{\\rtf"))
        return std::nullopt;
    QString text;
    int depth = 0;
    // In "{\rtf1{\fonttbl{\f0 Arial;}}Hi}" the font table sets this to 2. The brace closing depth
    // 3 leaves it alone, the one closing depth 2 resets it, and "Hi" is kept.
    int skipBelow = -1;        // the depth at which a skipped group began; -1: none
    // True just for what directly follows an opening brace, because a destination is recognised
    // only as the first control of its group.
    bool groupStart = false;
    int skipAfterUnicode = 0;  // the \ucN fallback characters still to drop
    int fallbackLength = 1;
    // All output passes through here. The skipped-group test comes first, so hidden characters do
    // not use up the count of fallback characters still to drop.
    const auto put = [&](QChar c) {
        if (skipBelow >= 0)
            return;
        if (skipAfterUnicode > 0) {
            --skipAfterUnicode;
            return;
        }
        text += c;
    };
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') {
            ++depth;
            groupStart = true;
            continue;
        }
        if (c == '}') {
            if (skipBelow >= 0 && depth <= skipBelow)
                skipBelow = -1;
            --depth;
            groupStart = false;
            continue;
        }
        const bool atGroupStart = std::exchange(groupStart, false);
        // Raw line ends only wrap the RTF source; breaks in the text come from \par and \line.
        if (c == '\r' || c == '\n')
            continue;
        if (c != '\\') {
            put(QChar::fromLatin1(c));
            continue;
        }
        if (++i >= rtf.size())
            break;
        const char next = rtf[i];
        if (next == '\\' || next == '{' || next == '}') {
            put(QChar::fromLatin1(next));
            continue;
        }
        if (next == '*') {
            if (atGroupStart && skipBelow < 0)
                skipBelow = depth;      // an optional destination this reader does not know
            continue;
        }
        // Two hex digits give the character code directly, so \'e9 becomes 0xE9 = 233, "é". Going
        // through put lets such an escape count as one fallback character.
        if (next == '\'') {
            const bool ok = i + 2 < rtf.size();
            const int code = ok ? rtf.mid(i + 1, 2).toInt(nullptr, 16) : 0;
            i += 2;
            put(QChar(code));
            continue;
        }
        if (next == '~') {
            put(QChar(0xA0));
            continue;
        }
        // Any other control symbol adds nothing; i already stands on it, so the loop moves past
        // it.
        if (!std::isalpha(static_cast<unsigned char>(next)))
            continue;
        qsizetype end = i;
        while (end < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[end])))
            ++end;
        const QByteArray word = rtf.mid(i, end - i);
        qsizetype numberEnd = end;
        if (numberEnd < rtf.size() && rtf[numberEnd] == '-')
            ++numberEnd;
        while (numberEnd < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[numberEnd])))
            ++numberEnd;
        const QByteArray number = rtf.mid(end, numberEnd - end);
        i = numberEnd;
        // A space is swallowed here by leaving i on it. Any other character must still be read, so
        // i steps back one and the loop's increment lands on it.
        if (i < rtf.size() && rtf[i] == ' ')
            ; // the delimiter belongs to the control word
        else
            --i;
        if (atGroupStart && skipBelow < 0 && skipsGroup(word)) {
            skipBelow = depth;
            continue;
        }
        if (word == "par" || word == "line")
            put(QLatin1Char('\n'));
        else if (word == "tab")
            put(QLatin1Char('\t'));
        else if (word == "uc")
            fallbackLength = std::max(0, number.toInt());
        else if (word == "u") {
            // RTF writes the code as a signed 16-bit number, so larger values arrive negative:
            // -10179 + 65536 = 55357, which is 0xD83D. A character beyond 16 bits comes as two
            // such words, one for each surrogate.
            int code = number.toInt();
            if (code < 0)
                code += 65536;
            put(QChar(code));
            skipAfterUnicode = skipBelow >= 0 ? 0 : fallbackLength;
        }
    }
    return text;
}
