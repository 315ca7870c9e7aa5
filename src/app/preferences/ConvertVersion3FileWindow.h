#pragma once

#include "app/preferences/PreferenceAlerts.h"
#include "controls/CustomImageView.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

class QLabel;
class QProgressBar;

// The conversion window of previous-version project files: four drop targets,
// one per project kind (1 movie, 2 one-hour TV, 3 novel, 4 half-hour TV, each
// target's view tag). A dropped file whose extension is "qmksf" in any case is
// converted on a worker into a project file of the target's kind beside it,
// the indicator of the target turning meanwhile; the user is told where the
// new file is, and it opens.
//
// A file already at the new path is never replaced: the user is asked whether
// to convert into a free name ("Old Script 2.qmkiv") instead. A failed
// conversion is reported and opens nothing. Several files dropped at once are
// converted one after another, each to its own path. The window refuses to
// close while a conversion runs or waits.
class ConvertVersion3FileWindow final : public QDialog, public CustomImageDelegate
{
    Q_OBJECT

public:
    using Alert = PreferenceAlerts::Presenter;
    // Opens a converted project file.
    using Opener = std::function<void(const QString &path)>;

    ConvertVersion3FileWindow(QString masterDataPath, Opener opener, QWidget *parent = nullptr);
    ~ConvertVersion3FileWindow() override;

    // Replaces the alerts (a modal alert over the window by default).
    void setAlertPresenter(Alert alert) { m_alert = std::move(alert); }

    // The four targets in kind order 1 to 4.
    CustomImageView *target(int kind) const;
    QProgressBar *indicator(int kind) const;
    bool isConverting() const { return m_converting; }
    // Conversions waiting behind the one that runs.
    std::size_t waitingCount() const { return m_waiting.size(); }

    // "Old Script.qmkiv" when nothing is there, else "Old Script 2.qmkiv",
    // "Old Script 3.qmkiv" and so on: the first path at which nothing is.
    static QString freePathFor(const QString &newPath);

    // CustomImageDelegate
    bool customImageViewShouldAllowDrop(CustomImageView *) override { return true; }
    std::optional<unsigned> customImageViewWantsToRegisterForDraggedTypes(CustomImageView *) override;
    std::optional<int> customImageViewRequestsIfDroppedFileIsValid(CustomImageView *,
                                                                   const QString &path,
                                                                   bool) override;
    void customImageViewReceivedDroppedFile(CustomImageView *view, const QString &path,
                                            QPointF) override;

signals:
    // A conversion ended: its new file, or the empty text when it failed.
    void conversionFinished(const QString &newPath);

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    struct Conversion {
        QString oldPath;
        qint64 projectType = 1;
    };
    void startNext();
    void convert(const Conversion &conversion, const QString &newPath);
    void finished(const Conversion &conversion, bool ok, const QString &path, const QString &message);
    void setIndicator(qint64 kind, bool turning);
    void showAlert(const QString &name, const QString &title, const QString &message,
                   const QStringList &captions, std::function<void(int)> answered);

    QString m_masterDataPath;
    Opener m_opener;
    Alert m_alert;
    CustomImageView *m_targets[4] = {};
    QProgressBar *m_indicators[4] = {};
    QLabel *m_status = nullptr;
    std::deque<Conversion> m_waiting;
    bool m_converting = false;          // a conversion runs, or its question or report is up
};
