#include "platform/StringTable.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication::setApplicationName(QStringLiteral("Quillmark"));
    QApplication::setOrganizationName(QStringLiteral("Quillmark"));
    QApplication app(argc, argv);

    // The start page and project windows come with the application shell;
    // until then one empty window stands for the running application.
    QMainWindow window;
    window.setWindowTitle(localizedString(QStringLiteral("APPLICATION_NAME")));
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
