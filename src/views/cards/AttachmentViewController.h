#pragma once

#include "views/cards/NoteViewController.h"

#include <QImage>

#include <functional>

// The tile of one attachment on the general notes board: its picture (a
// picture attachment) or its file's icon above its title and description, on
// its type's colours. It moves, resizes and lifts off the board as a note
// card does, never below 160 x 110 points; a double click on the picture asks
// to open the attachment, anywhere else to edit it. Sizes follow the plain
// rules of AnnotationGeometry: a picture tile never shorter than its texts
// plus 94 (and its picture at least 200 x zoom high in a column), a file tile
// its texts plus 85 in a column and at least that on the free board.
class AttachmentViewController final : public NoteViewController
{
    Q_OBJECT

public:
    AttachmentViewController(QWidget *board, int layout, float zoom, NoteViewDelegate *delegate);
    ~AttachmentViewController() override;

    // The picture shown (the stored picture, or a file's icon) and whether the
    // attachment is a file; call before setContent.
    void setPicture(const QImage &picture, bool isFile);
    bool isFile() const { return m_isFile; }
    QLabel *pictureView() const { return m_picture; }

    qreal layoutForWidth(qreal width) override;
    void prepareForReuse() override;

    // A double click on the picture: the board opens the attachment.
    std::function<void(AttachmentViewController &tile)> wantsToOpen;

protected:
    void placeControls() override;
    void doubleClicked(const QPointF &point) override;
    QSizeF resizedSize(const QSizeF &atPress, const QPointF &pointer,
                       const QPointF &press) const override;

private:
    // Lays the tile out in its present frame; a column layout's picture tile
    // grows until its picture is tall enough. Answers the tile's height.
    qreal layOut(bool inColumns);
    void showPicture();

    QLabel *m_picture = nullptr;
    QImage m_image;
    bool m_isFile = false;
};
