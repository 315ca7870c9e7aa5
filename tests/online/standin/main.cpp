// The account service stand-in: answers the client's operations over its own SQLite file,
// serves the media-store paths and the update page from a folder, and listens on 127.0.0.1
// on a free port over TLS (or on --port, so that a client keeps its address over a restart).
// It writes the port to --port-file and prints it.
//
//   quillmark_standin --data DIR --cert server.pem --key server.key --port-file FILE [--port N]
//                     [--seed tests|demo] [--blob-port-file FILE --blob-ca PEM]
//                     [--latest-version VERSION] [--signature-lifetime SECONDS]
//                     [--truncate-update-files] [--lose-update-answers]
//
// DIR holds standin.sqlite and the folder media/ (downloads/, marqueeimages/, qmktv/ and
// InAppMacUpdate.html). The blob store engine's port is read from --blob-port-file when a
// sharing operation needs it; --blob-ca is the authority of its certificate. The route
// "/slow/QMKCompany.asmx" answers 1.5 s late, for time-out tests. For redirect tests,
// "/here/QMKCompany.asmx" redirects (307) to the service on the same origin and
// "/elsewhere/QMKCompany.asmx" to "/counted/QMKCompany.asmx" at https://localhost (another
// origin), which answers as the service and counts its requests at "/counted/requests";
// "/redirect/CODE" answers with the status CODE to "/method" on the same origin, which answers
// with the method and the length of the body it received ("POST 423").
#include "StandinService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QSaveFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QThread>
#include <QUrlQuery>

#include <cstdio>
#include <memory>

namespace {

QHttpServerResponse fileResponse(const QString &folder, const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1String("..")))
        return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound);
    const QString path = QDir(folder).filePath(name);
    if (!QFile::exists(path))
        return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound);
    return QHttpServerResponse::fromFile(path);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("data folder"),
                                        QStringLiteral("dir"));
    const QCommandLineOption certOption(QStringLiteral("cert"), QStringLiteral("certificate"),
                                        QStringLiteral("pem"));
    const QCommandLineOption keyOption(QStringLiteral("key"), QStringLiteral("private key"),
                                       QStringLiteral("pem"));
    const QCommandLineOption portOption(QStringLiteral("port-file"), QStringLiteral("port file"),
                                        QStringLiteral("file"));
    const QCommandLineOption listenOption(QStringLiteral("port"), QStringLiteral("port to listen on"),
                                          QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("tests or demo"),
                                        QStringLiteral("kind"), QStringLiteral("tests"));
    const QCommandLineOption blobPortOption(QStringLiteral("blob-port-file"),
                                            QStringLiteral("the blob store's port file"),
                                            QStringLiteral("file"));
    const QCommandLineOption blobCaOption(QStringLiteral("blob-ca"),
                                          QStringLiteral("the blob store's authority"),
                                          QStringLiteral("pem"));
    const QCommandLineOption latestOption(QStringLiteral("latest-version"),
                                          QStringLiteral("the version the service reports"),
                                          QStringLiteral("version"));
    // Failure hooks for the sync tests: signatures that have expired when handed out (a
    // negative lifetime), update files cut short.
    const QCommandLineOption lifetimeOption(QStringLiteral("signature-lifetime"),
                                            QStringLiteral("seconds a signature is valid"),
                                            QStringLiteral("seconds"));
    const QCommandLineOption truncateOption(QStringLiteral("truncate-update-files"),
                                            QStringLiteral("store update files cut short"));
    // A taken change batch whose answer never comes back.
    const QCommandLineOption loseOption(QStringLiteral("lose-update-answers"),
                                        QStringLiteral("take change batches without answering"));
    parser.addOptions({dataOption, certOption, keyOption, portOption, listenOption, seedOption,
                       blobPortOption, blobCaOption, latestOption, lifetimeOption, truncateOption,
                       loseOption});
    parser.process(application);

    QFile certFile(parser.value(certOption));
    QFile keyFile(parser.value(keyOption));
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "standin: cannot read the certificate or key\n");
        return 1;
    }
    const QSslCertificate certificate(certFile.readAll());
    const QSslKey key(keyFile.readAll(), QSsl::Rsa);
    if (certificate.isNull() || key.isNull()) {
        std::fprintf(stderr, "standin: the certificate or key is not valid PEM\n");
        return 1;
    }

    const QDir data(parser.value(dataOption));
    const QString media = data.filePath(QStringLiteral("media"));
    QHttpServer server;
    server.sslSetup(certificate, key);
    const quint16 port = server.listen(QHostAddress::LocalHost,
                                       quint16(parser.value(listenOption).toUInt()));
    if (port == 0) {
        std::fprintf(stderr, "standin: cannot listen\n");
        return 1;
    }
    const QString base = QStringLiteral("https://127.0.0.1:") + QString::number(port);

    auto service = std::make_shared<StandinService>();
    auto blobs = std::make_shared<BlobEngine>(parser.value(blobPortOption),
                                              parser.value(blobCaOption));
    if (parser.isSet(blobPortOption))
        service->setBlobEngine(blobs.get());
    if (parser.isSet(lifetimeOption))
        blobs->setSignatureLifetime(parser.value(lifetimeOption).toInt());
    service->setTruncateUpdateFiles(parser.isSet(truncateOption));
    service->setLoseUpdateAnswers(parser.isSet(loseOption));
    if (!service->open(data.filePath(QStringLiteral("standin.sqlite")), parser.value(seedOption),
                       base)) {
        std::fprintf(stderr, "standin: cannot open its data file\n");
        return 1;
    }
    // The seeded version is replaced only once the data file is open.
    if (parser.isSet(latestOption) && !service->setLatestVersion(parser.value(latestOption))) {
        std::fprintf(stderr, "standin: cannot set the latest version\n");
        return 1;
    }

    const auto soapReply = [service, blobs](const QHttpServerRequest &request) {
        const QByteArray reply = service->answerEnvelope(request.body());
        if (reply.isEmpty())
            return QHttpServerResponse(QHttpServerResponder::StatusCode::BadRequest);
        return QHttpServerResponse("application/soap+xml; charset=utf-8", reply);
    };
    server.route(QStringLiteral("/QMKCompany.asmx"), QHttpServerRequest::Method::Post, soapReply);
    // Blocks the server for the delay: an answer held for later could outlive its connection
    // once the client has given up.
    server.route(QStringLiteral("/slow/QMKCompany.asmx"), QHttpServerRequest::Method::Post,
                 [soapReply](const QHttpServerRequest &request) {
                     QThread::msleep(1500);
                     return soapReply(request);
                 });
    const auto redirect = [](const QString &to, QHttpServerResponder::StatusCode status =
                                                    QHttpServerResponder::StatusCode::TemporaryRedirect) {
        QHttpServerResponse response(status);
        response.setHeader("Location", to.toUtf8());
        return response;
    };
    server.route(QStringLiteral("/here/QMKCompany.asmx"), QHttpServerRequest::Method::Post,
                 [redirect, base] { return redirect(base + QStringLiteral("/QMKCompany.asmx")); });
    server.route(QStringLiteral("/elsewhere/QMKCompany.asmx"), QHttpServerRequest::Method::Post,
                 [redirect, port] {
                     return redirect(QStringLiteral("https://localhost:%1/counted/QMKCompany.asmx")
                                         .arg(port));
                 });
    server.route(QStringLiteral("/redirect/<arg>"),
                 [redirect, base](int code) {
                     return redirect(base + QStringLiteral("/method"),
                                     QHttpServerResponder::StatusCode(code));
                 });
    server.route(QStringLiteral("/method"), [](const QHttpServerRequest &request) {
        const auto method = request.method();
        const QByteArray name = method == QHttpServerRequest::Method::Get    ? "GET"
                                : method == QHttpServerRequest::Method::Post ? "POST"
                                : method == QHttpServerRequest::Method::Put  ? "PUT"
                                                                             : "OTHER";
        return QHttpServerResponse("text/plain",
                                   name + ' ' + QByteArray::number(request.body().size()));
    });
    auto counted = std::make_shared<int>(0);
    server.route(QStringLiteral("/counted/QMKCompany.asmx"), QHttpServerRequest::Method::Post,
                 [soapReply, counted](const QHttpServerRequest &request) {
                     ++*counted;
                     return soapReply(request);
                 });
    server.route(QStringLiteral("/counted/requests"),
                 [counted] { return QString::number(*counted); });
    for (const char *folder : {"downloads", "marqueeimages", "qmktv"}) {
        const QString path = QDir(media).filePath(QString::fromLatin1(folder));
        server.route(QStringLiteral("/") + QString::fromLatin1(folder) + QStringLiteral("/<arg>"),
                     [path](const QString &name) { return fileResponse(path, name); });
    }
    // The update page names the version it was asked about ("USERVERSION" in the page).
    server.route(QStringLiteral("/InAppMacUpdate.aspx"), [media](const QHttpServerRequest &request) {
        QFile page(QDir(media).filePath(QStringLiteral("InAppMacUpdate.html")));
        if (!page.open(QIODevice::ReadOnly))
            return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound);
        const QString asked =
            QUrlQuery(request.url()).queryItemValue(QStringLiteral("UserVersion"), QUrl::FullyDecoded);
        QByteArray body = page.readAll();
        body.replace("USERVERSION", asked.toHtmlEscaped().toUtf8());
        return QHttpServerResponse(QByteArrayLiteral("text/html"), body);
    });

    QSaveFile portFile(parser.value(portOption));
    if (!portFile.open(QIODevice::WriteOnly)
        || portFile.write(QByteArray::number(port) + '\n') < 0 || !portFile.commit()) {
        std::fprintf(stderr, "standin: cannot write the port file\n");
        return 1;
    }
    std::printf("%u\n", unsigned(port));
    std::fflush(stdout);
    return application.exec();
}
