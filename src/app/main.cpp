#include "app/AppDelegate.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication::setApplicationName(QStringLiteral("Quillmark"));
    QApplication::setOrganizationName(QStringLiteral("Quillmark"));
    QApplication app(argc, argv);
    AppDelegate delegate(nullptr);      // the running user's defaults
    // Start-up runs inside the event loop, so that quitting from the set-up ends it.
    QTimer::singleShot(0, &delegate, &AppDelegate::applicationDidFinishLaunching);
    return app.exec();
}
