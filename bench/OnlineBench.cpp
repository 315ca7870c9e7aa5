// One account service call (build, scramble, POST, read, classify) against the stand-in
// service, beside a bare QNetworkAccessManager POST of the same bytes to the same server; and
// start-up to the start page with the online extras configured against the stand-in, beside
// start-up with them off. The ratio of each pair is the figure to watch.
//
// The program starts the stand-in itself with the tests' fixture script (openssl makes its
// certificate) and stops it at the end.

#include "app/AppDelegate.h"
#include "app/StartPageWindow.h"
#include "master/MasterData.h"
#include "online/ServiceClient.h"
#include "platform/UserDefaults.h"

#include "WidgetBenchMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>

namespace {

class Standin
{
public:
    Standin()
    {
        m_folder = m_dir.filePath(QStringLiteral("standin"));
        QProcess::execute(QStringLiteral("bash"), {QStringLiteral(QM_STANDIN_SCRIPT),
                                                   QStringLiteral("start"), m_folder,
                                                   QStringLiteral(QM_STANDIN_BINARY)});
        QFile port(QDir(m_folder).filePath(QStringLiteral("port")));
        if (port.open(QIODevice::ReadOnly))
            m_address = QStringLiteral("https://127.0.0.1:") + QString::fromLatin1(port.readAll().trimmed());
    }
    ~Standin()
    {
        QProcess::execute(QStringLiteral("bash"),
                          {QStringLiteral(QM_STANDIN_SCRIPT), QStringLiteral("stop"), m_folder});
    }
    QString address() const { return m_address; }
    QString ca() const { return QDir(m_folder).filePath(QStringLiteral("ca.pem")); }

private:
    QTemporaryDir m_dir;
    QString m_folder;
    QString m_address;
};

Standin &standin()
{
    static Standin shared;
    return shared;
}

const ServiceValues kVersionValues{{QStringLiteral("QMK4Product"), QStringLiteral("QUILLMARK4")},
                                   {QStringLiteral("QMKPlatform"), QStringLiteral("2")}};

void BM_ServiceCall(benchmark::State &state)
{
    ServiceClient client(ServiceEndpoint::fromAddress(standin().address()), standin().ca());
    QObject receiver;
    for (auto _ : state) {
        QEventLoop loop;
        bool ok = false;
        client.call(ServiceOperation::getCurrentAppVersion, kVersionValues, &receiver,
                    [&](const ServiceReply &reply) {
                        ok = reply.isSuccess();
                        loop.quit();
                    });
        loop.exec();
        if (!ok)
            state.SkipWithError("no reply");
    }
}

void BM_BarePost(benchmark::State &state)
{
    const auto endpoint = ServiceEndpoint::fromAddress(standin().address());
    const auto request = ServiceRequests::build(ServiceOperation::getCurrentAppVersion,
                                                kVersionValues, *endpoint);
    ServiceClient client(endpoint, standin().ca());   // the same certificate setting
    QNetworkAccessManager network;
    QNetworkRequest bare(request->url);
    bare.setHeader(QNetworkRequest::ContentTypeHeader, "application/soap+xml; charset=utf-8");
    bare.setSslConfiguration(client.sslConfiguration());
    for (auto _ : state) {
        QEventLoop loop;
        QNetworkReply *reply = network.post(bare, request->body);
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        if (reply->error() != QNetworkReply::NoError || reply->readAll().isEmpty())
            state.SkipWithError("no reply");
        reply->deleteLater();
    }
}

// A master file and defaults naming it; online: the service, media store and web site at
// the stand-in, with a signed-in member so that no log-in window opens.
class BenchHome
{
public:
    explicit BenchHome(bool online)
    {
        m_master = m_dir.filePath(QStringLiteral("Quillmark4MasterData.qmkma"));
        MasterData::open(m_master);
        UserDefaults defaults(defaultsPath());
        defaults.setObject(m_master, UserDefaults::QMK4MasterFilePath);
        if (online) {
            for (const QString &key : {UserDefaults::QMKAccountServiceAddress,
                                       UserDefaults::QMKMediaStoreAddress,
                                       UserDefaults::QMKWebSiteAddress})
                defaults.setObject(standin().address(), key);
            defaults.setObject(standin().ca(), UserDefaults::QMKServiceCACertificate);
            defaults.setObject(QStringLiteral("bench-member"), UserDefaults::QMK4MemberUUID);
        }
        defaults.synchronize();
    }
    QString defaultsPath() const { return m_dir.filePath(QStringLiteral("Quillmark.ini")); }
    QString dataFolder() const { return m_dir.filePath(QStringLiteral("data")); }

private:
    QTemporaryDir m_dir;
    QString m_master;
};

void startUp(benchmark::State &state, const BenchHome &home)
{
    for (auto _ : state) {
        auto app = std::make_unique<AppDelegate>(std::make_unique<UserDefaults>(home.defaultsPath()));
        app->setDefaultMasterFolder(home.dataFolder());
        app->setStartPageDelay(-1);
        app->applicationDidFinishLaunching();
        if (!app->startPageWindow() || !app->startPageWindow()->isVisible())
            state.SkipWithError("no start page");
        QApplication::processEvents();   // the first paint of the page
        state.PauseTiming();
        app.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_StartupExtrasOff(benchmark::State &state)
{
    static const BenchHome home(false);
    startUp(state, home);
}

void BM_StartupExtrasOn(benchmark::State &state)
{
    static const BenchHome home(true);
    startUp(state, home);
}

} // namespace

BENCHMARK(BM_ServiceCall)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_BarePost)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_StartupExtrasOn)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_StartupExtrasOff)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, [] { standin(); });
}
