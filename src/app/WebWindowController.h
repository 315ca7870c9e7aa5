#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class QNetworkReply;
class QTextBrowser;
class ServiceClient;

// The web window: a page or a rich-text document fetched by address through the service
// client, on a pale yellow ground. Nothing a page names is loaded from this machine or the
// network (no pictures, no frames); its links open in the user's browser.
class WebWindowController final : public QWidget
{
    Q_OBJECT

public:
    explicit WebWindowController(ServiceClient &service, QWidget *parent = nullptr);
    ~WebWindowController() override;

    void setLinkOpener(std::function<void(const QUrl &)> opener) { m_openLink = std::move(opener); }

    // Shows the page at the address (an HTML or plain-text answer) and takes the title; false
    // when the address is refused.
    bool showURL(const QUrl &address, const QString &title);
    // Shows the rich-text (RTF) document at the address in place of any page; what cannot be
    // fetched or read as RTF leaves the window as it was (logged). False when refused.
    bool showRTF(const QUrl &address);

    QTextBrowser *wvPage() const { return m_page; }
    QTextBrowser *tvDocument() const { return m_document; }

    // The text of an RTF document: paragraphs, line breaks, tabs and characters, without its
    // control words and its tables of fonts, colours, styles and information; no value when
    // the bytes are not RTF.
    static std::optional<QString> plainTextOfRtf(const QByteArray &rtf);

signals:
    // A fetch ended: shown tells whether its content is in the window now.
    void loaded(bool shown);

private:
    bool fetch(const QUrl &address, std::function<bool(QNetworkReply *)> show);

    ServiceClient &m_service;
    std::function<void(const QUrl &)> m_openLink;
    QTextBrowser *m_page = nullptr;
    QTextBrowser *m_document = nullptr;
    QPointer<QNetworkReply> m_reply;
};
