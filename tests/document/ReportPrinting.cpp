#include "ReportPrinting.h"

#include "DocumentFixture.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

namespace {

// Chooses the item and answers its dialog: the loglines report waits in its
// dialog, the others return with it open.
void chooseAndAnswer(DocumentFixture &fixture, MenuItem item, const std::function<void()> &answer)
{
    QTimer::singleShot(0, answer);
    fixture.app().menus().action(item)->trigger();
    QCoreApplication::processEvents();
    answer();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

QSizeF printAndCancel(DocumentFixture &fixture, MenuItem item)
{
    QSizeF paper;
    chooseAndAnswer(fixture, item, [&paper] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        paper = dialog->printer()->pageLayout().fullRect(QPageLayout::Point).size();
        dialog->reject();
    });
    return paper;
}

bool printToPdf(DocumentFixture &fixture, MenuItem item, const QString &path)
{
    bool shown = false;
    chooseAndAnswer(fixture, item, [&shown, &path] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog || shown)
            return;
        shown = true;
        // The dialog's printer list ends with printing to a file; its name
        // field takes the path.
        if (auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers")))
            printers->setCurrentIndex(printers->count() - 1);
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
            name->setText(path);
        dialog->accept();
    });
    return shown;
}
