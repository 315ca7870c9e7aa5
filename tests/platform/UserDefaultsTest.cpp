/*
 * Checks a settings store kept in an ini file against two rules: a registered default answers for
 * a key the file does not hold, and a stored value, even an empty one, wins over it. The first
 * test reads an untouched store. The second writes through one store object, saves, and reads the
 * same path through another.
 */
#include "TestSupport.h"

#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

namespace {

struct DefaultCase {
    const QString &key;
    QVariant value;
};

} // namespace

TEST(UserDefaults, FreshAccountReadsTheRegisteredTable)
{
    TempFolder folder;
    UserDefaults defaults(folder.path(QStringLiteral("defaults.ini")));
    defaults.registerDefaults(UserDefaults::applicationDefaults());

    const DefaultCase cases[] = {
        {UserDefaults::QMK4MasterFilePath, QStringLiteral("N")},
        {UserDefaults::ShowOnBoardStory, QStringLiteral("Y")},
        {UserDefaults::QMK4UserFirstName, QString()},
        {UserDefaults::QMK4MemberUUID, QString()},
        {UserDefaults::QMKAppUsageUUID, QString()},
        {UserDefaults::QMKUndeletedMarqueMessageIDs, QString()},
        {UserDefaults::QMKShowedHowToVideo, false},
        {UserDefaults::PresentedUserAccountHelp, false},
        {UserDefaults::QMKLastMarqueeMessageID, 0},
        // The online services are off until an address is set.
        {UserDefaults::QMKAccountServiceAddress, QString()},
        {UserDefaults::QMKSendUsageLog, false},
    };
    for (const DefaultCase &c : cases) {
        SCOPED_TRACE(qPrintable(c.key));
        // Both sides are compared as text, so the default false has to read as "false" and 0 as
        // "0", whatever type the store hands back.
        EXPECT_EQ(defaults.objectForKey(c.key).toString(), c.value.toString());
        EXPECT_FALSE(defaults.holdsKey(c.key));     // registration writes nothing
    }
    // The cases above cover 11 of these entries; adding a default to the table means raising this
    // count.
    EXPECT_EQ(UserDefaults::applicationDefaults().size(), 22);
    // A key without a registered default gives an invalid variant, not an empty text.
    EXPECT_FALSE(defaults.objectForKey(UserDefaults::QMKLastFileSavePath).isValid());
}

TEST(UserDefaults, StoredValuesWinOverRegisteredOnes)
{
    TempFolder folder;
    const QString path = folder.path(QStringLiteral("defaults.ini"));
    {
        UserDefaults earlier(path);
        earlier.setObject(QStringLiteral("/home/writer/master.qmkma"), UserDefaults::QMK4MasterFilePath);
        earlier.setObject(QString(), UserDefaults::ShowOnBoardStory);
        earlier.setBool(true, UserDefaults::QMKShowedHowToVideo);
        earlier.setInteger(42, UserDefaults::QMKLastMarqueeMessageID);
        earlier.setObject(QStringLiteral("0F2A"), UserDefaults::QMKAppUsageUUID);
        // The save is asserted because everything below reads the values back from the file
        // through a second object.
        ASSERT_TRUE(earlier.synchronize());
    }
    UserDefaults later(path);
    later.registerDefaults(UserDefaults::applicationDefaults());
    EXPECT_EQ(later.stringForKey(UserDefaults::QMK4MasterFilePath),
              QStringLiteral("/home/writer/master.qmkma"));
    EXPECT_EQ(later.stringForKey(UserDefaults::ShowOnBoardStory), QString());  // stored empty wins
    EXPECT_TRUE(later.boolForKey(UserDefaults::QMKShowedHowToVideo));
    EXPECT_EQ(later.integerForKey(UserDefaults::QMKLastMarqueeMessageID), 42);
    EXPECT_EQ(later.stringForKey(UserDefaults::QMKAppUsageUUID), QStringLiteral("0F2A"));
    // Signing out stores the empty text, which then reads as it is.
    later.setObject(QString(), UserDefaults::QMK4MemberUUID);
    // The text is empty whether stored or registered, so only holdsKey shows that the value was
    // written.
    EXPECT_TRUE(later.holdsKey(UserDefaults::QMK4MemberUUID));
    EXPECT_EQ(later.stringForKey(UserDefaults::QMK4MemberUUID), QString());
}
