/*
 * Wraps another SectionHost and passes its calls straight on, changing only which widget they are
 * anchored to. The window and content widgets come from the wrapped window, and the alert calls
 * fall back on one of them when the caller names no widget. No answer is cached, so each is the
 * project host's at the time of the call.
 */
#pragma once

#include "views/common/SectionHost.h"

#include <QPointer>
#include <QWidget>

// What a full-view window's views ask of the project window, with the
// window's own alerts: messages, questions and popovers show over the
// full-view window, and the editors and panels that take a window or its
// content take the full-view window's. Everything else is the project
// window's.
class FullViewHost final : public SectionHost
{
public:
    // The project host is held by reference and must outlive this object. The window may be
    // destroyed first: its QPointer then reads as null.
    FullViewHost(SectionHost &project, QWidget *window) : m_project(project), m_window(window) {}

    bool hasProject() const override { return m_project.hasProject(); }
    Story *currentStory() const override { return m_project.currentStory(); }
    Story *thisStory() const override { return m_project.thisStory(); }
    ProjectSession *session() const override { return m_project.session(); }
    QString currentBeatSheetUUID() const override { return m_project.currentBeatSheetUUID(); }
    CurrentBoards *boards() const override { return m_project.boards(); }

    QWidget *windowWidget() const override { return m_window; }
    QWidget *contentWidget() const override;
    ProjectDialogs &dialogs() const override { return m_project.dialogs(); }
    QString panelFolder() const override { return m_project.panelFolder(); }

    void showMessage(const QString &title, const QString &message,
                     QWidget *over = nullptr) const override
    {
        m_project.showMessage(title, message, over ? over : m_window.data());
    }
    void showPopoverMessage(const QString &title, const QString &message, const QString &caption,
                            QWidget *over = nullptr) const override
    {
        // Unlike the two other alerts, a popover falls back on the content widget, so in a
        // QMainWindow it gets the central widget and not the whole window.
        m_project.showPopoverMessage(title, message, caption, over ? over : contentWidget());
    }
    void askNoOrYes(const QString &title, const QString &message, Answered answered,
                    QWidget *over = nullptr) const override
    {
        m_project.askNoOrYes(title, message, std::move(answered), over ? over : m_window.data());
    }
    bool openWithDefaultApplication(const QString &path) const override
    {
        return m_project.openWithDefaultApplication(path);
    }

    // The section is recorded with the project host only, so destroying this object does not
    // remove it: removeMenuSection() has to be called.
    void addMenuSection(QWidget *root, const MenuAnswers *answers) override
    {
        m_project.addMenuSection(root, answers);
    }
    void removeMenuSection(const MenuAnswers *answers) override
    {
        m_project.removeMenuSection(answers);
    }
    void infoButtonForIdentifier(const QString &identifier) override
    {
        m_project.infoButtonForIdentifier(identifier);
    }

private:
    SectionHost &m_project;
    QPointer<QWidget> m_window;
};
