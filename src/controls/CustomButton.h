#pragma once

#include <QCursor>
#include <QPushButton>

#include <optional>

class CustomButton;

// The owner of a CustomButton hears of the pointer entering and leaving it.
class CustomButtonDelegate
{
public:
    virtual ~CustomButtonDelegate() = default;
    virtual void customButtonMouseEntered(CustomButton *button) = 0;
    virtual void customButtonMouseExited(CustomButton *button) = 0;
};

// A button with a fixed cursor over its whole bounds (the platform's cursors
// without one) that reports hover to its owner.
class CustomButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CustomButton(QWidget *parent = nullptr);

    CustomButtonDelegate *delegate() const { return m_delegate; }
    void setDelegate(CustomButtonDelegate *delegate) { m_delegate = delegate; }
    std::optional<QCursor> buttonCursor() const { return m_cursor; }
    void setButtonCursor(std::optional<QCursor> cursor);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    CustomButtonDelegate *m_delegate = nullptr;
    std::optional<QCursor> m_cursor;
};
