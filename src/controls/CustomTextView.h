#pragma once

#include "TextZoom.h"

#include <QTextCharFormat>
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
// The zoom sets every point size of the document, the default font's and those
// that character formats carry, to its size at zoom 1.0 times the factor, so
// zooming twice never compounds. A format the zoom set records its size at zoom
// 1.0 beside the size it gave; text typed later takes its neighbour's format, so
// it shows at the zoomed size and reads back (unzoomedPointSize) at its size at
// zoom 1.0. A size the zoom did not set (text inserted with a size of its own, a
// new default font) is taken as shown at the current zoom. Sizes in pixels are
// left alone. The zoom is no edit: the owner hears of no text change and the
// document keeps its modified state; a zoom that rescaled formats clears the
// view's own undo history, whose steps would otherwise undo the rescaling.
//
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
    // The point size at zoom 1.0 of text in format, a format of this view's
    // document: the default font's when the format sets no point size.
    qreal unzoomedPointSize(const QTextCharFormat &format) const;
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
    void rescaleText(float from, float to);

    CustomTextViewDelegate *m_customDelegate = nullptr;
    TextZoom m_zoom;
    // The default font's size at zoom 1.0 and the size the last zoom gave it;
    // 0 before a zoom set it.
    qreal m_unzoomedDefaultSize = 0;
    qreal m_zoomedDefaultSize = 0;
    bool m_pastingThroughOwner = false;
};
