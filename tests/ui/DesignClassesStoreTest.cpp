// The design classes remembered per serial number, in a settings file of the
// test's own, read back by a second store as the next session would.
#include "DesignClassesStore.h"

#include <gtest/gtest.h>

#include "DutyClass.h"

#include "TempDirectory.h"

namespace {

TEST(DesignClassesStore, RemembersTheClassesPerSerialNumber) {
  TempDir dir;
  const QString file = QString::fromStdString(dir.Path("kameya7.ini"));
  {
    DesignClassesStore store(file);
    store.Store(QStringLiteral("1234"), DesignClasses{4, 3});
    store.Store(QStringLiteral("12/34"), DesignClasses{5, 2});  // a separator of settings keys
    store.Store(QStringLiteral("12\\34"), DesignClasses{6, 1});
    store.Store(QStringLiteral("9"), DesignClasses{1, 1});
    store.Store(QStringLiteral("9"), std::nullopt);  // forgotten again
    store.Store(QStringLiteral("  "), DesignClasses{9, 4});
  }
  const DesignClassesStore next(file);
  EXPECT_EQ(next.Find(QStringLiteral("1234")), (DesignClasses{4, 3}));
  EXPECT_EQ(next.Find(QStringLiteral(" 1234 ")), (DesignClasses{4, 3}));
  EXPECT_EQ(next.Find(QStringLiteral("12/34")), (DesignClasses{5, 2}));
  EXPECT_EQ(next.Find(QStringLiteral("12\\34")), (DesignClasses{6, 1}));
  EXPECT_EQ(next.Find(QStringLiteral("9")), std::nullopt);
  EXPECT_EQ(next.Find(QStringLiteral("")), std::nullopt);
  EXPECT_EQ(next.Find(QStringLiteral("5678")), std::nullopt);
}

}  // namespace
