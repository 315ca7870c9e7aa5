/*
 * Checks where the progress view places its picture, and that a message sent from a worker thread
 * changes the view only once the main thread gets to it.
 */
#include "AppFixture.h"

#include "controls/ProgressViewController.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <thread>

TEST(ProgressView, TheMascotStaysCentredAtTheTop)
{
    for (const QSize size : {QSize(420, 260), QSize(600, 300), QSize(101, 80)}) {
        ProgressViewController view(QStringLiteral("messageOnly"), QStringLiteral("T"),
                                    QStringLiteral("M"));
        view.resize(size);
        view.show();
        const QLabel *picture = view.picture();
        // Each half is divided as an integer: a width of 101 gives 50, so the view must round the
        // same way.
        EXPECT_EQ(picture->x(), view.width() / 2 - picture->width() / 2);
        EXPECT_EQ(picture->y(), 0);
    }
}

TEST(ProgressView, AMessageFromAnotherThreadIsSetOnTheMainThread)
{
    ProgressViewController view(QStringLiteral("messageOnly"), QStringLiteral("T"),
                                QStringLiteral("Before"));
    view.startProgress();
    EXPECT_TRUE(view.isAnimating());
    std::thread worker([&view] { view.updateMessage(QStringLiteral("After")); });
    // updateMessage must not wait for the main thread, which is blocked in this join.
    worker.join();
    EXPECT_EQ(view.message(), QStringLiteral("Before"));    // not touched off the main thread
    EXPECT_TRUE(spinUntil([&view] { return view.message() == QStringLiteral("After"); }));
    view.stopProgress();
    EXPECT_FALSE(view.isAnimating());
}
