#pragma once

#include "TextZoom.h"

#include <QTextEdit>

class CustomTextView;

// The owner of a CustomTextView keeps its own model of the text in step with
// cut, copy and paste.
class CustomTextViewDelegate
{
public:
    virtual ~CustomTextViewDelegate() = default;
    virtual bool customTextViewAnythingToCut(CustomTextView *view) = 0;
    virtual void customTextViewWantsToCut(CustomTextView *view) = 0;
    virtual bool customTextViewAnythingToPaste(CustomTextView *view) = 0;
    virtual void customTextViewWantsToPaste(CustomTextView *view) = 0;
    virtual bool customTextViewAnythingToCopy(CustomTextView *view) = 0;
    virtual void customTextViewWantsToCopy(CustomTextView *view) = 0;
};

// The script editor's text view: a zoom that scales the text while it stays
// wrapped to the view's width, and cut, copy and paste routed through the owner.
//
// The zoom scales the document's default font from its size at the first zoom;
// text that sets a point size of its own in its character formats keeps it.
// Cut and copy tell the owner first and then run as usual; a paste the owner
// takes is left to it entirely. Keys, the context menu and the public slots all
// go through here.
class CustomTextView : public QTextEdit
{
    Q_OBJECT

public:
    explicit CustomTextView(QWidget *parent = nullptr);

    CustomTextViewDelegate *customDelegate() const { return m_customDelegate; }
    void setCustomDelegate(CustomTextViewDelegate *delegate) { m_customDelegate = delegate; }

    // The owner passes the story's zoom (1.0 for 100 per cent) times 1.2.
    void zoomTo(float factor);
    float zoomFactor() const { return m_zoom.zoomFactor(); }
    // Scrolls the selection, or the cursor, into view.
    void alternativeScrollToCursor();

public slots:
    void cut();
    void copy();
    void paste();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    CustomTextViewDelegate *m_customDelegate = nullptr;
    TextZoom m_zoom;
    qreal m_baseFontSize = 0;
    bool m_pastingThroughOwner = false;
};
