#include "app/AppDelegate.h"
#include "document/DocumentController.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication::setApplicationName(QStringLiteral("Quillmark"));
    QApplication::setOrganizationName(QStringLiteral("Quillmark"));
    QApplication app(argc, argv);
    AppDelegate delegate(nullptr);      // the running user's defaults
    DocumentController documents(delegate);
    documents.install();
    // Project files named on the command line open once the master file is open.
    const QStringList arguments = QApplication::arguments().mid(1);
    for (const QString &argument : arguments) {
        if (!argument.startsWith(QLatin1Char('-')))
            delegate.openFileFromSystem(QFileInfo(argument).absoluteFilePath());
    }
    // Start-up runs inside the event loop, so that quitting from the set-up ends it.
    QTimer::singleShot(0, &delegate, [&delegate, &documents] {
        delegate.applicationDidFinishLaunching();
        documents.install();            // the menu titles that read the master file
    });
    return app.exec();
}
