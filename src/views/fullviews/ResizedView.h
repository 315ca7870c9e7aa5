#pragma once

#include <QResizeEvent>

#include <functional>

// A widget of class Base that calls resized() after every resize, so that
// its owner lays out the children it places by hand.
template <class Base>
class ResizedView final : public Base
{
public:
    using Base::Base;
    std::function<void()> resized;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        Base::resizeEvent(event);
        if (resized)
            resized();
    }
};
