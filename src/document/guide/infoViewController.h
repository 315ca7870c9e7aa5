#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;
class QWidget;

// The content of an information window: its title and its explanation. Asking
// to close goes to the owner of the window (closeWanted with the window's
// identifier), which closes it.
class infoViewController final : public QObject
{
    Q_OBJECT

public:
    infoViewController(const QString &identifier, QWidget *parent);

    QWidget *view() const { return m_view; }
    QLabel *lblTitle() const { return m_lblTitle; }
    QLabel *lblDescription() const { return m_lblDescription; }

    void windowWantsToClose();
    Q_SIGNAL void closeWanted(const QString &identifier);

private:
    QString m_identifier;
    QWidget *m_view;
    QLabel *m_lblTitle;
    QLabel *m_lblDescription;
};
